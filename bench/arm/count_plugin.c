/* qemu TCG plugin of the ARM cost benchmark: counts guest instructions and splits them at the
 * marker functions the measured program calls (frames, sound mixing, waiting points). */
#include <inttypes.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The few pieces of qemu's plugin interface used here (API version 1, as qemu 7.2 offers it);
 * Debian packages no header for it. */
typedef uint64_t qemu_plugin_id_t;
/* Opaque handles: the plugin only hands pointers to them back to qemu's functions. */
struct qemu_plugin_tb;
struct qemu_plugin_insn;
/* Only the enumerators used here are declared; as first members, both have the value 0. */
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void *userdata);
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);
typedef void (*qemu_plugin_udata_cb_t)(qemu_plugin_id_t id, void *userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb *tb, enum qemu_plugin_op op, void *ptr,
                                              uint64_t imm);
void qemu_plugin_register_vcpu_insn_exec_cb(struct qemu_plugin_insn *insn, qemu_plugin_vcpu_udata_cb_t cb,
                                            enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_atexit_cb(qemu_plugin_id_t id, qemu_plugin_udata_cb_t cb, void *userdata);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
struct qemu_plugin_insn *qemu_plugin_tb_get_insn(const struct qemu_plugin_tb *tb, size_t idx);
const char *qemu_plugin_insn_symbol(const struct qemu_plugin_insn *insn);

/* Exported so qemu can read which plugin API version this plugin is built against. */
__attribute__((visibility("default"))) int qemu_plugin_version = 1;

/* The measured program's markers, by symbol name (it must not be stripped). */
enum Marker { FRAME, WAITED, WITH_MUSIC, MIX_BEGIN, MIX_END, SILENT, FED, ASIDE_BEGIN, ASIDE_END, MARKERS };
/* Indexed by enum Marker, so the two lists must stay in the same order; MARKERS is their count. */
static const char *const markerNames[MARKERS] = {
    "armbench_frame",  "armbench_waited", "armbench_with_music", "armbench_mix_begin",  "armbench_mix_end",
    "armbench_silent", "armbench_fed",    "armbench_aside_begin", "armbench_aside_end"};

/* One record per frame marker: instructions since the previous frame, those spent mixing, the
   longest audible stretch between top-ups, and whether a game wait fell in it. */
struct Frame {
    uint64_t instructions, sound, stretch;
    bool waited;
};

/* Instructions by function (the symbol of each block's first instruction), for profile=FILE. */
struct Function {
    /* Matched by pointer, not by string contents. */
    const char *name;
    /* count is the running total. After profileFrameEdge ends a frame, mark holds that frame's
       share. */
    uint64_t count, mark;
    struct Function *next;
};
enum { kFunctionBuckets = 4096 };

/* With the defaults, a frame's budget is 200e6 / 60, about 3.33 M cycles, and the buffer is 8
   fragments of 1024 bytes at 44100 Hz. */
static struct {
    double cpi, mhz, fps;
    int rate, fragments, fragmentBytes;
    const char *framesFile, *summaryFile, *profileFile;
    size_t profileFrame; /* 0: the whole run */
} config = {1.35, 200, 60, 44100, 8, 1024, NULL, NULL, NULL, 0};

/* Raised by the inline add at each executed block and set back at ASIDE_END. */
static uint64_t count; /* instructions so far; one vCPU, so a plain counter */
/* Instruction counts taken at markers, all on the scale of count. */
static uint64_t lastFrameAt, mixBeganAt, asideBeganAt, lastTopUpAt, soundInFrame, stretchInFrame, musicTotal,
    musicFragments;
/* bufferAudible is set by each MIX_END and cleared by SILENT, so it tells whether the last mixed
   fragment held sound. */
static bool waitedInFrame, withMusic, bufferAudible;
static struct Frame *frames;
static size_t frameCount, frameCapacity;
/* count at the first frame marker, which is also frame 1's instruction figure. */
static uint64_t startup;
/* Longest stretch without a top-up while the device holds sound, and while it holds silence
 * (from the device-choice screen on, and before it). */
static uint64_t longestAudible, longestSilent, longestStartupStretch;
/* 1-based frame numbers, as the output shows them. */
static size_t longestAudibleFrame, longestSilentFrame;
static struct Function *functions[kFunctionBuckets];
/* Set once the profiled frame has ended; from then on, mark values are reported instead of count. */
static bool profileFrozen;

/* Pointers are shifted by 3 before the modulo to spread aligned addresses across the 4096 buckets.
   A new entry is zeroed by calloc and pushed at the head of its bucket, and failed allocation
   aborts. */
static struct Function *functionNamed(const char *name) {
    const size_t bucket = ((uintptr_t)name >> 3) % kFunctionBuckets;
    for (struct Function *f = functions[bucket]; f; f = f->next)
        if (f->name == name) return f;
    struct Function *f = calloc(1, sizeof *f);
    if (!f) abort();
    f->name = name;
    f->next = functions[bucket];
    functions[bucket] = f;
    return f;
}

/* With profile_frame=N: marks at the start of frame N, keeps the difference at its end. */
static void profileFrameEdge(void) {
    if (config.profileFrame == 0 || profileFrozen) return;
    /* Runs after onFrame has counted the frame. With profile_frame=5, frameCount 4 (frame 5
       begins) snapshots every count into mark, and frameCount 5 replaces it with the difference.
       For profile_frame=1 only the end fires, and the zero marks give the counts from the start. */
    const bool starts = frameCount + 1 == config.profileFrame, ends = frameCount == config.profileFrame;
    if (!starts && !ends) return;
    for (size_t b = 0; b < kFunctionBuckets; ++b)
        for (struct Function *f = functions[b]; f; f = f->next) f->mark = ends ? f->count - f->mark : f->count;
    profileFrozen = ends;
}

static void onFrame(void) {
    /* Grows by doubling from 4096 records; failed allocation aborts. */
    if (frameCount == frameCapacity) {
        frameCapacity = frameCapacity ? 2 * frameCapacity : 4096;
        frames = realloc(frames, frameCapacity * sizeof *frames);
        if (!frames) abort();
    }
    /* The first frame's count reaches back to the start of the program. */
    frames[frameCount].instructions = count - lastFrameAt;
    frames[frameCount].sound = soundInFrame;
    frames[frameCount].stretch = stretchInFrame;
    frames[frameCount].waited = waitedInFrame;
    if (frameCount == 0) startup = count;
    ++frameCount;
    lastFrameAt = count;
    /* Per-frame figures restart for the next frame. */
    soundInFrame = stretchInFrame = 0;
    waitedInFrame = false;
    profileFrameEdge();
}

/* The device gets sound at the end of every fragment mixed, and a waiting point that mixes
 * nothing found it full. A long catch-up after a virtual sleep is many short stretches. A
 * stretch matters when the device holds sound: running dry in silence is not heard. */
static void onTopUp(void) {
    /* Instructions since the last top-up. The stretch is judged by bufferAudible as it was before
       this top-up. */
    const uint64_t stretch = count - lastTopUpAt;
    lastTopUpAt = count;
    if (frameCount == 0) {
        if (stretch > longestStartupStretch) longestStartupStretch = stretch;
    } else if (bufferAudible) {
        if (stretch > stretchInFrame) stretchInFrame = stretch;
        if (stretch > longestAudible) {
            longestAudible = stretch;
            longestAudibleFrame = frameCount + 1; /* the frame being worked on */
        }
    } else if (stretch > longestSilent) {
        longestSilent = stretch;
        longestSilentFrame = frameCount + 1;
    }
}

static void onMarker(unsigned int vcpu, void *userdata) {
    (void)vcpu;
    /* userdata carries the marker's index, which onTranslate registered. */
    switch ((enum Marker)(uintptr_t)userdata) {
        case FRAME: onFrame(); break;
        case WAITED: waitedInFrame = true; break;
        case WITH_MUSIC: withMusic = true; break;
        case MIX_BEGIN: mixBeganAt = count; break;
        /* The fragment's cost counts as sound, and as music when WITH_MUSIC came before it. The
           stretch is closed before bufferAudible is set, so it is judged by the fragment before
           it; a SILENT right after clears it again. */
        case MIX_END:
            soundInFrame += count - mixBeganAt;
            if (withMusic) {
                musicTotal += count - mixBeganAt;
                ++musicFragments;
            }
            withMusic = false;
            onTopUp();
            bufferAudible = true;
            break;
        case SILENT: bufferAudible = false; break;
        case FED: onTopUp(); break;
        /* The measured program's own bookkeeping: taken back out of every figure. */
        case ASIDE_BEGIN: asideBeganAt = count; break;
        /* Rewinding count drops the bookkeeping's instructions from frames, sound and stretches;
           function counts are separate and are not rewound. */
        case ASIDE_END: count = asideBeganAt; break;
        default: break;
    }
}

/* Linear search over the marker names; a block with no symbol gives -1. */
static int markerOf(const char *symbol) {
    if (!symbol) return -1;
    for (int m = 0; m < MARKERS; ++m)
        if (strcmp(symbol, markerNames[m]) == 0) return m;
    return -1;
}

static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
    (void)id;
    const size_t n = qemu_plugin_tb_n_insns(tb);
    /* Adds the block's instruction count each time the block runs. */
    qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &count, n);
    if (config.profileFile && n > 0) {
        const char *name = qemu_plugin_insn_symbol(qemu_plugin_tb_get_insn(tb, 0));
        qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64,
                                                 &functionNamed(name ? name : "?")->count, n);
    }
    /* A marker is a leaf without branches: only its first instruction fires. */
    int previous = -1;
    for (size_t i = 0; i < n; ++i) {
        struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
        const int m = markerOf(qemu_plugin_insn_symbol(insn));
        /* Consecutive instructions of one marker share its symbol, so only the first gets a
           callback; previous resets on any other symbol. */
        if (m >= 0 && m != previous)
            qemu_plugin_register_vcpu_insn_exec_cb(insn, onMarker, QEMU_PLUGIN_CB_NO_REGS, (void *)(uintptr_t)m);
        previous = m;
    }
}

static int byValue(const void *a, const void *b) {
    const uint64_t x = *(const uint64_t *)a, y = *(const uint64_t *)b;
    /* Gives -1, 0 or 1; subtracting two uint64_t values could overflow the int result. */
    return x < y ? -1 : x > y;
}

/* Nearest rank: the smallest value with at least share of the values at or below it. */
static uint64_t percentile(const uint64_t *sorted, size_t n, double share) {
    /* The 0.999999 rounds up like ceil without letting a product a hair above a whole number go
       one rank up. For example, n=200 at 0.99 gives 198.999999, so rank 198 and sorted[197]; n=1
       at 0.5 gives rank 1. */
    size_t rank = (size_t)(share * (double)n + 0.999999);
    if (rank < 1) rank = 1;
    return sorted[rank - 1];
}

/* At 1.35 CPI and 200 MHz, 1e6 instructions take 1.35e6 / 200000 = 6.75 ms. */
static double msAtClock(uint64_t instructions) { return (double)instructions * config.cpi / (config.mhz * 1000.0); }

static void printFrameFigure(FILE *out, const char *what, uint64_t instructions) {
    const double cycles = (double)instructions * config.cpi;
    /* For example, 1e6 instructions at the defaults are 1.35 M cycles, 40.5 % of the 3.33 M
       budget. */
    const double budget = config.mhz * 1e6 / config.fps;
    fprintf(out, "%-16s %10" PRIu64 " instructions  %6.2f M cycles  %5.1f %% of the frame\n", what, instructions,
            cycles / 1e6, 100.0 * cycles / budget);
}

/* NULL when no file is asked for, or (with a message) when it cannot be written. */
static FILE *openOutput(const char *name) {
    if (!name) return NULL;
    FILE *out = fopen(name, "w");
    if (!out) fprintf(stderr, "armbench plugin: cannot write %s\n", name);
    return out;
}

static void writeFrames(void) {
    FILE *out = openOutput(config.framesFile);
    if (!out) return;
    /* Frames are numbered from 1; waited is written as 0 or 1. */
    fprintf(out, "# frame\tinstructions\tsound\twaited\tstretch while sound plays\n");
    for (size_t i = 0; i < frameCount; ++i)
        fprintf(out, "%zu\t%" PRIu64 "\t%" PRIu64 "\t%d\t%" PRIu64 "\n", i + 1, frames[i].instructions, frames[i].sound,
                frames[i].waited ? 1 : 0, frames[i].stretch);
    fclose(out);
}

static void summarise(FILE *out) {
    const double budget = config.mhz * 1e6 / config.fps;
    fprintf(out, "ARM cost (qemu-arm -cpu ti925t): model %.2f cycles per instruction at %.0f MHz, "
                 "%.2f M cycles a frame at %.0f frames per second\n",
            config.cpi, config.mhz, budget / 1e6, config.fps);
    /* Frame 1 is the device-choice screen: its count is the start-up. Frames with a game wait
     * (a blocking wait spins on the virtual clock) are listed but left out of the figures. */
    uint64_t *paced = malloc((frameCount ? frameCount : 1) * sizeof *paced);
    if (!paced) abort();
    size_t n = 0, busiestFrame = 0;
    /* Starts at index 1, so frame 1 (start-up) never enters the figures. */
    for (size_t i = 1; i < frameCount; ++i) {
        if (frames[i].waited) continue;
        if (n == 0 || frames[i].instructions > frames[busiestFrame].instructions) busiestFrame = i;
        paced[n++] = frames[i].instructions;
    }
    fprintf(out, "frames: %zu presented, %zu paced (in the figures), %zu with a game wait (left out)\n", frameCount,
            n, frameCount ? frameCount - 1 - n : 0);
    if (n > 0) {
        qsort(paced, n, sizeof *paced, byValue);
        char what[32];
        snprintf(what, sizeof what, "busiest (%zu)", busiestFrame + 1);
        printFrameFigure(out, what, frames[busiestFrame].instructions);
        printFrameFigure(out, "99th percentile", percentile(paced, n, 0.99));
        printFrameFigure(out, "median", percentile(paced, n, 0.50));
    }
    free(paced);
    if (frameCount > 0)
        fprintf(out, "start-up to the device-choice screen: %.1f M instructions, %.2f s\n", startup / 1e6,
                msAtClock(startup) / 1000.0);
    /* 4 bytes per stereo 16-bit sample frame: one default fragment is 256 samples, about 5.8 ms at
       44100 Hz. */
    const double musicSeconds = (double)musicFragments * config.fragmentBytes / 4.0 / config.rate;
    if (musicSeconds > 0) {
        const double perSecond = musicTotal / musicSeconds;
        fprintf(out, "music (decode + resample + mix) at %d Hz: %.2f M instructions per second of audio, "
                     "%.1f %% of the processor (over the %.1f s with music)\n",
                config.rate, perSecond / 1e6, 100.0 * perSecond * config.cpi / (config.mhz * 1e6), musicSeconds);
    }
    /* For the defaults: 8 × 1024 / 4 / 44100 s, about 46.4 ms; one fragment is about 5.8 ms, so
       about 40.6 ms is covered. */
    const double bufferMs = 1000.0 * config.fragments * config.fragmentBytes / 4.0 / config.rate;
    const double fragmentMs = bufferMs / config.fragments;
    fprintf(out, "longest stretch between waiting points while sound plays: %" PRIu64 " instructions, %.1f ms (frame %zu)\n",
            longestAudible, msAtClock(longestAudible), longestAudibleFrame);
    fprintf(out, "  in silence, not heard if the device runs dry: %" PRIu64 " instructions, %.1f ms (frame %zu); "
                 "before the device-choice screen: %.1f ms\n",
            longestSilent, msAtClock(longestSilent), longestSilentFrame, msAtClock(longestStartupStretch));
    /* A feed tops the buffer up in whole fragments, so it may start a stretch one fragment short. */
    const double coveredMs = bufferMs - fragmentMs;
    fprintf(out, "OSS buffer: %d fragments of %d bytes = %.1f ms at %d Hz stereo 16-bit, %.1f ms sure after a feed: %s\n",
            config.fragments, config.fragmentBytes, bufferMs, config.rate, coveredMs,
            coveredMs >= 2.0 * msAtClock(longestAudible) ? "covers the longest stretch twice over"
                                                         : "does NOT cover the longest stretch twice over");
}

static int byCount(const void *a, const void *b) {
    const struct Function *x = *(struct Function *const *)a, *y = *(struct Function *const *)b;
    const uint64_t cx = profileFrozen ? x->mark : x->count, cy = profileFrozen ? y->mark : y->count;
    /* Sorts in descending order, by mark once the profiled frame has ended. */
    return cx > cy ? -1 : cx < cy;
}

static void writeProfile(void) {
    FILE *out = openOutput(config.profileFile);
    if (!out) return;
    /* The first pass counts the entries so the array can be sized; the second fills it and sums
       the total. */
    size_t n = 0;
    for (size_t b = 0; b < kFunctionBuckets; ++b)
        for (struct Function *f = functions[b]; f; f = f->next) ++n;
    struct Function **all = malloc((n ? n : 1) * sizeof *all);
    if (!all) abort();
    n = 0;
    uint64_t total = 0;
    for (size_t b = 0; b < kFunctionBuckets; ++b)
        for (struct Function *f = functions[b]; f; f = f->next) {
            all[n++] = f;
            total += profileFrozen ? f->mark : f->count;
        }
    qsort(all, n, sizeof *all, byCount);
    if (profileFrozen) fprintf(out, "# frame %zu: %" PRIu64 " instructions\n", config.profileFrame, total);
    else fprintf(out, "# whole run: %" PRIu64 " instructions\n", total);
    fprintf(out, "# instructions\tshare\tfunction\n");
    for (size_t i = 0; i < n; ++i) {
        const uint64_t c = profileFrozen ? all[i]->mark : all[i]->count;
        /* The list is sorted descending, so the first zero means all the rest are zero too. */
        if (c == 0) break;
        fprintf(out, "%" PRIu64 "\t%.2f%%\t%s\n", c, total ? 100.0 * c / total : 0.0, all[i]->name);
    }
    free(all);
    fclose(out);
}

static void onExit(qemu_plugin_id_t id, void *userdata) {
    (void)id, (void)userdata;
    /* The frames and profile files come first; the summary goes to stdout when no summary file was
       asked for or it cannot be opened. */
    writeFrames();
    writeProfile();
    FILE *out = openOutput(config.summaryFile);
    if (!out) out = stdout;
    summarise(out);
    if (out != stdout) fclose(out);
    else fflush(stdout);
    free(frames);
}

static bool option(const char *arg, const char *name, const char **value) {
    const size_t len = strlen(name);
    /* Needs the whole name and then '=', so "profile=x" does not match "profile_frame" and
       "frames" does not match "fragments=...". */
    if (strncmp(arg, name, len) != 0 || arg[len] != '=') return false;
    *value = arg + len + 1;
    return true;
}

__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id, const void *info, int argc,
                                                               char **argv) {
    (void)info;
    for (int i = 0; i < argc; ++i) {
        const char *v;
        if (option(argv[i], "frames", &v)) config.framesFile = v;
        else if (option(argv[i], "summary", &v)) config.summaryFile = v;
        else if (option(argv[i], "profile", &v)) config.profileFile = v;
        else if (option(argv[i], "profile_frame", &v)) config.profileFrame = (size_t)atol(v);
        else if (option(argv[i], "cpi", &v)) config.cpi = atof(v);
        else if (option(argv[i], "mhz", &v)) config.mhz = atof(v);
        else if (option(argv[i], "fps", &v)) config.fps = atof(v);
        else if (option(argv[i], "rate", &v)) config.rate = atoi(v);
        else if (option(argv[i], "fragments", &v)) config.fragments = atoi(v);
        else if (option(argv[i], "fragment_bytes", &v)) config.fragmentBytes = atoi(v);
        else {
            fprintf(stderr, "armbench plugin: unknown argument %s\n", argv[i]);
            return -1;
        }
    }
    /* Written as !(x > 0), so NaN from atof is refused too. */
    if (!(config.cpi > 0) || !(config.mhz > 0) || !(config.fps > 0) || config.rate <= 0 || config.fragments <= 0 ||
        config.fragmentBytes <= 0) {
        fprintf(stderr, "armbench plugin: cpi, mhz, fps, rate, fragments and fragment_bytes must be positive\n");
        return -1;
    }
    /* Returning 0 lets qemu load the plugin; -1 above refuses it. */
    qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
    qemu_plugin_register_atexit_cb(id, onExit, NULL);
    return 0;
}
