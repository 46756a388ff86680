/* A qemu-user plugin that counts the guest instructions the game executes between two frame delays, and
 * tells which screen each frame belongs to.
 *
 *   qemu-arm -plugin ./qemu-frame-insns.so,frame=OFFSET,phase=NAME@OFFSET,...,out=FILE ./thermaze
 *
 * frame=   the entry of the function every screen loop calls once per frame (FrameDelay)
 * phase=   the entry of a function that starts a screen or a stage of one ("menu@0x1234"); up to 16
 * first=   the entry of a function whose first call ends the start-up (the first splash frame's drawing)
 * out=     where each frame is written as it ends, one line "PHASE GAME ALL", so that a game killed midway
 *          still leaves its frames; a line "startup GAME ALL" counts everything from exec to the first call
 *          of the first= function
 * OFFSET is the function's address minus the start of the executable's first executable segment, as
 * `nm` and `readelf -l` give them, so a position-independent executable works wherever it is loaded.
 * GAME counts the instructions of the thread that called the frame delay, ALL those of every thread: the
 * mixer's thread decodes the music in real time, and under the emulator a frame lasts far longer than on the
 * handheld, so the music's share of ALL is much larger here than it would be there.
 *
 * Debian's qemu-user (7.2) takes plugins but ships no qemu-plugin.h, so the few declarations of the plugin
 * interface (version 1) used here are written out; qemu resolves them when it loads the plugin.
 *   gcc -shared -fPIC -O2 -o qemu-frame-insns.so qemu-frame-insns.c
 */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_CB_R_REGS, QEMU_PLUGIN_CB_RW_REGS };
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t, struct qemu_plugin_tb*);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int, void*);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t, void*);
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t, qemu_plugin_vcpu_tb_trans_cb_t);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb*);
uint64_t qemu_plugin_tb_vaddr(const struct qemu_plugin_tb*);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb*, qemu_plugin_vcpu_udata_cb_t,
                                          enum qemu_plugin_cb_flags, void*);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t, qemu_plugin_udata_cb_t, void*);
void qemu_plugin_outs(const char*);
uint64_t qemu_plugin_start_code(void);

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

enum { kMaxPhases = 16 };

struct Mark {
    uint64_t offset;
    const char* phase; /* NULL for the frame delay */
};

static struct Mark marks[kMaxPhases + 2];
static const char kFirst[] = "first";
static int markCount;
enum { kMaxThreads = 64 };
static uint64_t executed[kMaxThreads]; /* guest instructions so far by thread (vCPU); the last slot takes the rest */
static uint64_t gameAtFrameStart, allAtFrameStart;
static const char* phase = "";
static FILE* out;
static uint64_t frames;

static unsigned int Slot(unsigned int vcpu) { return vcpu < kMaxThreads ? vcpu : kMaxThreads - 1; }

static uint64_t AllThreads(void) {
    uint64_t sum = 0;
    for (int i = 0; i < kMaxThreads; ++i) sum += executed[i];
    return sum;
}

static void OnBlock(unsigned int vcpu, void* instructions) { executed[Slot(vcpu)] += (uintptr_t)instructions; }

static void OnFrameDelay(unsigned int vcpu, void* udata) {
    (void)udata;
    const uint64_t game = executed[Slot(vcpu)];
    const uint64_t all = AllThreads();
    if (out) {
        fprintf(out, "%s %llu %llu\n", frames == 0 ? "before-first-delay" : phase,
                (unsigned long long)(game - gameAtFrameStart), (unsigned long long)(all - allAtFrameStart));
        fflush(out);
    }
    gameAtFrameStart = game;
    allAtFrameStart = all;
    ++frames;
}

static void OnPhase(unsigned int vcpu, void* udata) {
    (void)vcpu;
    phase = udata;
}

static void OnFirst(unsigned int vcpu, void* udata) {
    static int seen;
    (void)udata;
    if (seen++ || !out) return;
    fprintf(out, "startup %llu %llu\n", (unsigned long long)executed[Slot(vcpu)], (unsigned long long)AllThreads());
    fflush(out);
}

static void OnTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
    (void)id;
    const uint64_t start = qemu_plugin_start_code();
    const uint64_t vaddr = qemu_plugin_tb_vaddr(tb);
    /* The callback comes before the block's own count, so a frame ends just before FrameDelay's first block. */
    for (int i = 0; i < markCount; ++i) {
        if (start + marks[i].offset != vaddr) continue;
        if (marks[i].phase == kFirst)
            qemu_plugin_register_vcpu_tb_exec_cb(tb, OnFirst, QEMU_PLUGIN_CB_NO_REGS, NULL);
        else if (marks[i].phase)
            qemu_plugin_register_vcpu_tb_exec_cb(tb, OnPhase, QEMU_PLUGIN_CB_NO_REGS, (void*)marks[i].phase);
        else
            qemu_plugin_register_vcpu_tb_exec_cb(tb, OnFrameDelay, QEMU_PLUGIN_CB_NO_REGS, NULL);
    }
    qemu_plugin_register_vcpu_tb_exec_cb(tb, OnBlock, QEMU_PLUGIN_CB_NO_REGS,
                                         (void*)(uintptr_t)qemu_plugin_tb_n_insns(tb));
}

static void OnExit(qemu_plugin_id_t id, void* udata) {
    (void)id;
    (void)udata;
    char line[160];
    snprintf(line, sizeof line, "frame-insns: %llu frames, %llu instructions in all\n", (unsigned long long)frames,
             (unsigned long long)AllThreads());
    qemu_plugin_outs(line);
    if (out) fclose(out);
    out = NULL;
}

static int AddMark(const char* argument) {
    if (markCount > kMaxPhases) return -1;
    struct Mark* mark = &marks[markCount];
    if (strncmp(argument, "frame=", 6) == 0) {
        mark->offset = strtoull(argument + 6, NULL, 0);
    } else if (strncmp(argument, "first=", 6) == 0) {
        mark->phase = kFirst;
        mark->offset = strtoull(argument + 6, NULL, 0);
    } else {
        const char* at = strchr(argument + 6, '@');
        if (!at) return -1;
        mark->phase = strndup(argument + 6, (size_t)(at - argument - 6));
        mark->offset = strtoull(at + 1, NULL, 0);
    }
    ++markCount;
    return 0;
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info,
                                                               int argc, char** argv) {
    (void)info;
    for (int i = 0; i < argc; ++i) {
        if (strncmp(argv[i], "frame=", 6) == 0 || strncmp(argv[i], "phase=", 6) == 0 ||
            strncmp(argv[i], "first=", 6) == 0) {
            if (AddMark(argv[i]) != 0) {
                fprintf(stderr, "frame-insns: bad or too many marks: %s\n", argv[i]);
                return -1;
            }
        } else if (strncmp(argv[i], "out=", 4) == 0) {
            out = fopen(argv[i] + 4, "w");
            if (!out) {
                fprintf(stderr, "frame-insns: cannot write %s\n", argv[i] + 4);
                return -1;
            }
        } else {
            fprintf(stderr, "frame-insns: unknown argument %s\n", argv[i]);
            return -1;
        }
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, OnTranslate);
    qemu_plugin_register_atexit_cb(id, OnExit, NULL);
    return 0;
}
