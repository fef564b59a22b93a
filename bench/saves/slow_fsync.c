/* Preloaded by scripts/measure-saves: every fsync and fdatasync first sleeps
   HEXVALE_SLOW_FSYNC_MS milliseconds (default 300), as on a slow phone disk. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

static void Wait(void) {
    const char* ms = getenv("HEXVALE_SLOW_FSYNC_MS");
    usleep((useconds_t)(ms ? atoi(ms) : 300) * 1000u);
}

int fsync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    Wait();
    return real(fd);
}

int fdatasync(int fd) {
    static int (*real)(int);
    if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    Wait();
    return real(fd);
}
