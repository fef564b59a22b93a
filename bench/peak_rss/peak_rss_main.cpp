// Runs a program and prints its peak resident memory in KiB:
//     hexvale_peak_rss PROGRAM [ARGS...]
// The kernel's peak for a child (ru_maxrss) also counts the copy of the
// parent that fork made before exec, so a benchmark that has grown to 40 MiB
// would see every game it starts as at least that large. Started from this
// small program instead, the figure is the game's own. The program's output
// goes to /dev/null; the exit status is the program's (127: it did not start).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hexvale_peak_rss PROGRAM [ARGS...]\n");
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) return 127;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return 127;
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
