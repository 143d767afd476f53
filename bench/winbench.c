/* Starts a program under the X server in DISPLAY and measures its window:
 *   winbench [--idle SECONDS] -- PROGRAM [ARGUMENTS...]
 * prints, on one line:
 *   mapped_ms    from the process start until its window is viewable
 *   painted_ms   from the process start until the window shows the picture it then keeps
 *                (the picture is final once it has not changed for 300 ms)
 *   cpu_ms       CPU time of all its threads from the start until the picture is final,
 *                from the scheduler's own nanosecond counts: work done after the first
 *                paint counts too
 *   idle_cpu_ms, idle_wakeups   CPU time and context switches of all its threads over the
 *                SECONDS after that, with no input (only with --idle)
 *   peak_rss_kb  its peak resident memory, once it has ended
 * The window is then closed as a window manager would (WM_DELETE_WINDOW). */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "close_window.h"

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display *d, XErrorEvent *e) { (void)d; (void)e; return 0; }

/* The viewable top-level window whose _NET_WM_PID is pid, or 0. */
static Window find_window(Display *d, pid_t pid) {
    Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(d), parent, *children = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = NULL;
        if (XGetWindowProperty(d, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success && data && count == 1 && *(unsigned long *)data == (unsigned long)pid)
            found = children[i];
        if (data) XFree(data);
    }
    if (children) XFree(children);
    return found;
}

static uint64_t picture_hash(Display *d, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 0;
    XImage *img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return 0;
    uint64_t h = 1469598103934665603ull;
    const unsigned char *p = (const unsigned char *)img->data;
    for (long i = 0, n = (long)img->bytes_per_line * img->height; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    XDestroyImage(img);
    return h;
}

/* CPU time in ms that the scheduler counted for the live threads of pid. */
static double scheduled_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR *dir = opendir(path);
    struct dirent *e;
    double ns = 0;
    while (dir && (e = readdir(dir))) {
        if (e->d_name[0] == '.') continue;
        char stat[320];
        snprintf(stat, sizeof stat, "/proc/%d/task/%s/schedstat", pid, e->d_name);
        FILE *f = fopen(stat, "r");
        unsigned long long on_cpu = 0;
        if (f && fscanf(f, "%llu", &on_cpu) == 1) ns += (double)on_cpu;
        if (f) fclose(f);
    }
    if (dir) closedir(dir);
    return ns / 1e6;
}

/* CPU time in ms and context switches of every thread of pid. */
static void usage_of(pid_t pid, double *cpu_ms, long *switches) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE *f = fopen(path, "r");
    unsigned long utime = 0, stime = 0;
    if (f) {
        char buf[1024];
        if (fgets(buf, sizeof buf, f)) {
            char *p = strrchr(buf, ')');
            /* after the command: state and 10 more fields, then utime and stime */
            if (p) sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime);
        }
        fclose(f);
    }
    *cpu_ms = (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
    *switches = 0;
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR *dir = opendir(path);
    struct dirent *e;
    while (dir && (e = readdir(dir))) {
        if (e->d_name[0] == '.') continue;
        char status[320], line[256];
        snprintf(status, sizeof status, "/proc/%d/task/%s/status", pid, e->d_name);
        FILE *s = fopen(status, "r");
        while (s && fgets(line, sizeof line, s)) {
            long v;
            if (sscanf(line, "voluntary_ctxt_switches: %ld", &v) == 1 || sscanf(line, "nonvoluntary_ctxt_switches: %ld", &v) == 1)
                *switches += v;
        }
        if (s) fclose(s);
    }
    if (dir) closedir(dir);
}

int main(int argc, char **argv) {
    int idle_s = 0, first = 1;
    if (argc > 2 && strcmp(argv[1], "--idle") == 0) idle_s = atoi(argv[2]), first = 3;
    if (first >= argc || strcmp(argv[first], "--") != 0 || first + 1 >= argc) {
        fprintf(stderr, "usage: winbench [--idle SECONDS] -- PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display *d = XOpenDisplay(NULL);
    if (!d) { fprintf(stderr, "winbench: no X display\n"); return 2; }
    XSetErrorHandler(ignore_errors);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first + 1], argv + first + 1);
        _exit(127);
    }
    Window w = 0;
    while (!(w = find_window(d, pid))) {
        if (waitpid(pid, NULL, WNOHANG) == pid || now_ms() - start > 20000) { fprintf(stderr, "winbench: no window\n"); return 1; }
        usleep(500);
    }
    const double mapped = now_ms() - start;
    uint64_t last = picture_hash(d, w);
    double since = now_ms();
    while (now_ms() - since < 300) {
        usleep(2000);
        uint64_t h = picture_hash(d, w);
        if (h != last) last = h, since = now_ms();
    }
    const double painted = since - start;
    printf("mapped_ms=%.1f painted_ms=%.1f cpu_ms=%.1f", mapped, painted, scheduled_ms(pid));
    if (idle_s > 0) {
        double cpu0, cpu1;
        long sw0, sw1;
        usage_of(pid, &cpu0, &sw0);
        sleep(idle_s);
        usage_of(pid, &cpu1, &sw1);
        printf(" idle_cpu_ms=%.0f idle_wakeups=%ld", cpu1 - cpu0, sw1 - sw0);
    }

    close_window(d, w);
    struct rusage ru;
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (wait4(pid, &status, WNOHANG, &ru) == pid) goto done;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &ru);
done:
    printf(" peak_rss_kb=%ld\n", ru.ru_maxrss);
    XCloseDisplay(d);
    return 0;
}
