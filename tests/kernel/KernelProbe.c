/* Asks the kernel it runs on for the calls and operations that tell Linux 2.6.24 from a newer kernel, each
 * straight through syscall() so the C library cannot fall back on an older call, and prints one line per
 * probe: its name and "ok" or the error's name (tests/kernel/HandheldKernel.sh compares them). With the argument
 * "cmpxchg64" it calls the kernel's 64-bit compare-and-swap helper instead, which 2.6.24 lacks.
 * Built static for armel, so that it needs nothing from the emulator's library path. */
#define _GNU_SOURCE
#include <errno.h>
#include <asm/unistd.h>
#include <linux/futex.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

/* The kernel's user helpers, at the top of every ARM process's address space. */
#define KUSER_HELPER_VERSION ((const volatile uint32_t*)0xffff0ffc)
typedef int (*KuserCmpxchg64)(const int64_t* old_value, const int64_t* new_value, volatile int64_t* place);
#define KUSER_CMPXCHG64 ((KuserCmpxchg64)0xffff0f60)

static uint32_t futex_word = 7;

static void report(const char* probe, long result)
{
    const int error = errno;
    printf("%s %s\n", probe, result >= 0 ? "ok" : strerrorname_np(error));
}

/* A wait on a word that does not hold the value returns at once, with EAGAIN, wherever the operation exists. */
static long futex_wait_mismatched(int op)
{
    return syscall(SYS_futex, &futex_word, op, futex_word + 1, NULL, NULL, FUTEX_BITSET_MATCH_ANY);
}

static void probe_futex(void)
{
    report("futex-wait-mismatched", futex_wait_mismatched(FUTEX_WAIT));
    report("futex-wait-private-mismatched", futex_wait_mismatched(FUTEX_WAIT_PRIVATE));
    const struct timespec millisecond = {0, 1000000};
    report("futex-wait-timeout",
           syscall(SYS_futex, &futex_word, FUTEX_WAIT_PRIVATE, futex_word, &millisecond, NULL, 0));
    report("futex-wake", syscall(SYS_futex, &futex_word, FUTEX_WAKE_PRIVATE, 1, NULL, NULL, 0));
    report("futex-wait-bitset", futex_wait_mismatched(FUTEX_WAIT_BITSET_PRIVATE));
    report("futex-wait-bitset-realtime", futex_wait_mismatched(FUTEX_WAIT_BITSET | FUTEX_CLOCK_REALTIME));
    report("futex-wake-bitset",
           syscall(SYS_futex, &futex_word, FUTEX_WAKE_BITSET_PRIVATE, 1, NULL, NULL, FUTEX_BITSET_MATCH_ANY));
    /* Not a PI futex, so a kernel that has the operation refuses the word with EINVAL. */
    report("futex-cmp-requeue-pi",
           syscall(SYS_futex, &futex_word, FUTEX_CMP_REQUEUE_PI_PRIVATE, 1, NULL, &futex_word, futex_word));
}

static void probe_calls(void)
{
    int fds[2];
    report("pipe", syscall(SYS_pipe, fds));
    report("pipe2", syscall(SYS_pipe2, fds, 0));
    struct timespec zero = {0, 0};
    report("pselect6", syscall(SYS_pselect6, 0, NULL, NULL, NULL, &zero, NULL));
    report("ppoll", syscall(SYS_ppoll, NULL, 0, &zero, NULL, 0));
    struct timeval none = {0, 0};
    report("select", syscall(SYS__newselect, 0, NULL, NULL, NULL, &none));
    report("eventfd", syscall(SYS_eventfd, 0));
    report("eventfd2", syscall(SYS_eventfd2, 0, 0));
    struct timespec now;
    report("clock-monotonic", syscall(SYS_clock_gettime, CLOCK_MONOTONIC, &now));
    report("clock-monotonic-raw", syscall(SYS_clock_gettime, CLOCK_MONOTONIC_RAW, &now));
    report("clock-gettime64", syscall(SYS_clock_gettime64, CLOCK_MONOTONIC, &now));
    report("prctl-get-name", syscall(SYS_prctl, PR_GET_NAME, (char[16]){0}, 0, 0, 0));
    report("prctl-capbset-read", syscall(SYS_prctl, PR_CAPBSET_READ, 0, 0, 0, 0));
    report("arm-get-tls", syscall(__ARM_NR_get_tls));
}

/* The 64-bit compare-and-swap helper came with Linux 3.1: on an older kernel its address holds no helper. */
static void probe_cmpxchg64(void)
{
    const int64_t old_value = 1, new_value = 2;
    volatile int64_t place = 1;
    const int result = KUSER_CMPXCHG64(&old_value, &new_value, &place);
    printf("kuser-cmpxchg64 %s\n", result == 0 && place == 2 ? "ok" : "failed");
}

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "cmpxchg64") == 0) {
        probe_cmpxchg64();
        return 0;
    }
    probe_futex();
    probe_calls();
    struct utsname name;
    if (uname(&name) == 0) printf("release %s\n", name.release);
    printf("kuser-helper-version %u\n", (unsigned)*KUSER_HELPER_VERSION);
    return 0;
}
