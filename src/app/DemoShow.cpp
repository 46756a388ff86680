/*
 * Plays one campaign level with a DemoPlayer supplying the intents, then shuts the application
 * down itself instead of returning to the state machine.
 */
#include "app/DemoShow.h"

#include "app/Application.h"
#include "app/LevelResults.h"
#include "bot/DemoPlayer.h"
#include "core/QuitRequest.h"
#include "core/Score.h"
#include "levels/Level.h"
#include "play/PlayScreen.h"

int DemoShow::Run(Application& application, int number, int startingScore) {
    Level* level = application.OpenLevelForShow(number);
    // After a failed start the state is StateError, so Run logs the failure, shuts down and
    // returns its status.
    if (!level) return application.Run();
    Score::Instance().SetValue(startingScore);
    {
        DemoPlayer demo(level->GetInitialTemperature());
        PlayScreen& screen = *application.GetPlayScreen();
        screen.SetIntentSource(&demo);
        const int played = screen.Play(level);
        // The play screen outlives this block's DemoPlayer, so the borrowed pointer is cleared
        // first.
        screen.SetIntentSource(nullptr);
        if (!demo.WasStopped() && !IsQuitNoted()) {
            const bool won = level->GetCompletions() > 0;
            LevelResults& results = *application.GetLevelResults();
            results.Note(*application.GetLevelMap(), *level,
                         LevelResults::EndOf(won, played, screen.Overheated()), true);
            results.Show();
        }
    }
    application.Shutdown();
    application.SetState(StateExit);
    return 0;
}
