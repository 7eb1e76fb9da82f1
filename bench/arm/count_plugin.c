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
struct qemu_plugin_tb;
struct qemu_plugin_insn;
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

__attribute__((visibility("default"))) int qemu_plugin_version = 1;

/* The measured program's markers, by symbol name (it must not be stripped). */
enum Marker { FRAME, WAITED, WITH_MUSIC, MIX_BEGIN, MIX_END, FED, MARKERS };
static const char *const markerNames[MARKERS] = {"armbench_frame",     "armbench_waited",  "armbench_with_music",
                                                 "armbench_mix_begin", "armbench_mix_end", "armbench_fed"};

struct Frame {
    uint64_t instructions, sound;
    bool waited;
};

static struct {
    double cpi, mhz, fps;
    int rate, fragments, fragmentBytes;
    const char *framesFile, *summaryFile;
} config = {1.35, 200, 60, 44100, 8, 1024, NULL, NULL};

static uint64_t count; /* instructions so far; one vCPU, so a plain counter */
static uint64_t lastFrameAt, mixBeganAt, lastTopUpAt, soundInFrame, musicTotal, musicFragments;
static bool waitedInFrame, withMusic;
static struct Frame *frames;
static size_t frameCount, frameCapacity;
static uint64_t startup;
/* Longest stretch without sound for the device, from the device-choice screen on and before it. */
static uint64_t longestStretch, longestStartupStretch;
static size_t longestStretchFrame;

static void onFrame(void) {
    if (frameCount == frameCapacity) {
        frameCapacity = frameCapacity ? 2 * frameCapacity : 4096;
        frames = realloc(frames, frameCapacity * sizeof *frames);
        if (!frames) abort();
    }
    frames[frameCount].instructions = count - lastFrameAt;
    frames[frameCount].sound = soundInFrame;
    frames[frameCount].waited = waitedInFrame;
    if (frameCount == 0) startup = count;
    ++frameCount;
    lastFrameAt = count;
    soundInFrame = 0;
    waitedInFrame = false;
}

/* The device gets sound at the end of every fragment mixed, and a waiting point that mixes
 * nothing found it full. A long catch-up after a virtual sleep is many short stretches. */
static void onTopUp(void) {
    const uint64_t stretch = count - lastTopUpAt;
    lastTopUpAt = count;
    if (frameCount == 0) {
        if (stretch > longestStartupStretch) longestStartupStretch = stretch;
    } else if (stretch > longestStretch) {
        longestStretch = stretch;
        longestStretchFrame = frameCount + 1; /* the frame being worked on */
    }
}

static void onMarker(unsigned int vcpu, void *userdata) {
    (void)vcpu;
    switch ((enum Marker)(uintptr_t)userdata) {
        case FRAME: onFrame(); break;
        case WAITED: waitedInFrame = true; break;
        case WITH_MUSIC: withMusic = true; break;
        case MIX_BEGIN: mixBeganAt = count; break;
        case MIX_END:
            soundInFrame += count - mixBeganAt;
            if (withMusic) {
                musicTotal += count - mixBeganAt;
                ++musicFragments;
            }
            withMusic = false;
            onTopUp();
            break;
        case FED: onTopUp(); break;
        default: break;
    }
}

static int markerOf(const char *symbol) {
    if (!symbol) return -1;
    for (int m = 0; m < MARKERS; ++m)
        if (strcmp(symbol, markerNames[m]) == 0) return m;
    return -1;
}

static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb) {
    (void)id;
    const size_t n = qemu_plugin_tb_n_insns(tb);
    qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &count, n);
    /* A marker is a leaf without branches: only its first instruction fires. */
    int previous = -1;
    for (size_t i = 0; i < n; ++i) {
        struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
        const int m = markerOf(qemu_plugin_insn_symbol(insn));
        if (m >= 0 && m != previous)
            qemu_plugin_register_vcpu_insn_exec_cb(insn, onMarker, QEMU_PLUGIN_CB_NO_REGS, (void *)(uintptr_t)m);
        previous = m;
    }
}

static int byValue(const void *a, const void *b) {
    const uint64_t x = *(const uint64_t *)a, y = *(const uint64_t *)b;
    return x < y ? -1 : x > y;
}

/* Nearest rank: the smallest value with at least share of the values at or below it. */
static uint64_t percentile(const uint64_t *sorted, size_t n, double share) {
    size_t rank = (size_t)(share * (double)n + 0.999999);
    if (rank < 1) rank = 1;
    return sorted[rank - 1];
}

static double msAtClock(uint64_t instructions) { return (double)instructions * config.cpi / (config.mhz * 1000.0); }

static void printFrameFigure(FILE *out, const char *what, uint64_t instructions) {
    const double cycles = (double)instructions * config.cpi;
    const double budget = config.mhz * 1e6 / config.fps;
    fprintf(out, "%-16s %10" PRIu64 " instructions  %6.2f M cycles  %5.1f %% of the frame\n", what, instructions,
            cycles / 1e6, 100.0 * cycles / budget);
}

static void writeFrames(void) {
    if (!config.framesFile) return;
    FILE *out = fopen(config.framesFile, "w");
    if (!out) {
        fprintf(stderr, "armbench plugin: cannot write %s\n", config.framesFile);
        return;
    }
    fprintf(out, "# frame\tinstructions\tsound\twaited\n");
    for (size_t i = 0; i < frameCount; ++i)
        fprintf(out, "%zu\t%" PRIu64 "\t%" PRIu64 "\t%d\n", i + 1, frames[i].instructions, frames[i].sound,
                frames[i].waited ? 1 : 0);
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
    const double musicSeconds = (double)musicFragments * config.fragmentBytes / 4.0 / config.rate;
    if (musicSeconds > 0) {
        const double perSecond = musicTotal / musicSeconds;
        fprintf(out, "music (decode + resample + mix) at %d Hz: %.2f M instructions per second of audio, "
                     "%.1f %% of the processor (over the %.1f s with music)\n",
                config.rate, perSecond / 1e6, 100.0 * perSecond * config.cpi / (config.mhz * 1e6), musicSeconds);
    }
    const double bufferMs = 1000.0 * config.fragments * config.fragmentBytes / 4.0 / config.rate;
    const double fragmentMs = bufferMs / config.fragments;
    fprintf(out, "longest stretch between waiting points: %" PRIu64 " instructions, %.1f ms (frame %zu); "
                 "before the device-choice screen (no sound yet): %" PRIu64 " instructions, %.1f ms\n",
            longestStretch, msAtClock(longestStretch), longestStretchFrame, longestStartupStretch,
            msAtClock(longestStartupStretch));
    /* A feed tops the buffer up in whole fragments, so it may start a stretch one fragment short. */
    const double coveredMs = bufferMs - fragmentMs;
    fprintf(out, "OSS buffer: %d fragments of %d bytes = %.1f ms at %d Hz stereo 16-bit; %.1f ms sure after a feed: %s\n",
            config.fragments, config.fragmentBytes, bufferMs, config.rate, coveredMs,
            coveredMs >= 2.0 * msAtClock(longestStretch) ? "covers the longest stretch twice over"
                                                         : "does NOT cover the longest stretch twice over");
}

static void onExit(qemu_plugin_id_t id, void *userdata) {
    (void)id, (void)userdata;
    writeFrames();
    FILE *out = config.summaryFile ? fopen(config.summaryFile, "w") : stdout;
    if (!out) {
        fprintf(stderr, "armbench plugin: cannot write %s\n", config.summaryFile);
        out = stdout;
    }
    summarise(out);
    if (out != stdout) fclose(out);
    else fflush(stdout);
    free(frames);
}

static bool option(const char *arg, const char *name, const char **value) {
    const size_t len = strlen(name);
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
    if (!(config.cpi > 0) || !(config.mhz > 0) || !(config.fps > 0) || config.rate <= 0 || config.fragments <= 0 ||
        config.fragmentBytes <= 0) {
        fprintf(stderr, "armbench plugin: cpi, mhz, fps, rate, fragments and fragment_bytes must be positive\n");
        return -1;
    }
    qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
    qemu_plugin_register_atexit_cb(id, onExit, NULL);
    return 0;
}
