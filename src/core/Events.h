#pragma once

// Takes every pending SDL event and drops it, so that nothing typed or clicked before reaches what comes
// next.
void DiscardPendingEvents();
