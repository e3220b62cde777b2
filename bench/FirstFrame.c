/* Times a program from its exec to its first frame on the X server: the first drawing that
 * covers most of a window of the given size. Watches damage on the root window, so the program
 * runs exactly as it always does. Then lets it run HOLD seconds more, reads its memory and ends
 * it. Prints "<ms to the first frame> <RSS KiB> <PSS KiB>".
 * Usage: first_frame HOLD WIDTH HEIGHT PROGRAM [ARGS...]   (DISPLAY set, no other client drawing) */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: first_frame HOLD WIDTH HEIGHT PROGRAM [ARGS...]\n");
    return 2;
  }
  const double hold = atof(argv[1]);
  ++argv;
  const long whole = atol(argv[1]) * atol(argv[2]);
  const long want = whole * 9 / 10;
  Display* dpy = XOpenDisplay(NULL);
  if (dpy == NULL) {
    fprintf(stderr, "first_frame: no display\n");
    return 2;
  }
  int damage_event = 0, damage_error = 0;
  if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
    fprintf(stderr, "first_frame: no DAMAGE extension\n");
    return 2;
  }
  Window root = DefaultRootWindow(dpy);
  /* Subwindow mode IncludeInferiors is the default for damage on a window's children. */
  Damage damage = XDamageCreate(dpy, root, XDamageReportRawRectangles);
  XSync(dpy, False);
  const double start = Now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  double frame = -1;
  while (frame < 0) {
    XEvent event;
    XNextEvent(dpy, &event);
    if (event.type == damage_event + XDamageNotify) {
      const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&event;
      const long area = (long)d->area.width * d->area.height;
      if (getenv("FIRST_FRAME_TRACE"))
        fprintf(stderr, "%.1f ms: %dx%d+%d+%d\n", Now() - start, d->area.width, d->area.height, d->area.x, d->area.y);
      /* The whole root is reported once when the watch starts: only a window-sized drawing counts. */
      if (area >= want && area <= whole) frame = Now() - start;
    }
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      fprintf(stderr, "first_frame: the program ended before its first frame\n");
      return 1;
    }
  }
  (void)damage;
  usleep((useconds_t)(hold * 1e6));
  long rss = -1, pss = -1;
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
  FILE* smaps = fopen(path, "r");
  while (smaps != NULL && fgets(line, sizeof line, smaps) != NULL) {
    sscanf(line, "Rss: %ld", &rss);
    sscanf(line, "Pss: %ld", &pss);
  }
  if (smaps != NULL) fclose(smaps);
  printf("%.1f %ld %ld\n", frame, rss, pss);
  fflush(stdout);
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
  XCloseDisplay(dpy);
  return 0;
}
