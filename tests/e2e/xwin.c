/* Reads what an X window shows and closes it as a window manager would.
 *   xwin pixel WINDOW X Y [X Y ...]   prints the colour at each (X, Y) of the window as
 *                                     "R G B", one line a point
 *   xwin shot WINDOW FILE.png         saves what the window shows as a PNG
 *   xwin close WINDOW                 asks the window to close (WM_DELETE_WINDOW)
 * The pixel is read from the screen, so it is what a person sees there. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "close_window.h"

static int pixel(Display *d, Window w, int x, int y) {
    Window child;
    int rx, ry;
    if (!XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rx, &ry, &child)) return 1;
    XImage *img = XGetImage(d, DefaultRootWindow(d), rx, ry, 1, 1, AllPlanes, ZPixmap);
    if (!img) return 1;
    unsigned long p = XGetPixel(img, 0, 0);
    printf("%lu %lu %lu\n", (p & img->red_mask) >> 16, (p & img->green_mask) >> 8, p & img->blue_mask);
    XDestroyImage(img);
    return 0;
}

static int shot(Display *d, Window w, const char *file) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) return 1;
    XImage *img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    FILE *f = fopen(file, "wb");
    if (!img || !f) return 1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, a.width, a.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    unsigned char *row = malloc(3 * (size_t)a.width);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            row[3 * x] = (p & img->red_mask) >> 16;
            row[3 * x + 1] = (p & img->green_mask) >> 8;
            row[3 * x + 2] = p & img->blue_mask;
        }
        png_write_row(png, row);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    free(row);
    fclose(f);
    XDestroyImage(img);
    return 0;
}

int main(int argc, char **argv) {
    Display *d = XOpenDisplay(NULL);
    if (!d || argc < 3) {
        fprintf(stderr, "usage: xwin pixel WINDOW X Y... | xwin shot WINDOW FILE.png | xwin close WINDOW (with DISPLAY set)\n");
        return 2;
    }
    Window w = (Window)strtoul(argv[2], NULL, 0);
    int rc = 2;
    if (strcmp(argv[1], "pixel") == 0 && argc >= 5 && argc % 2 == 1)
        for (int i = 3, failed = 0; i < argc && !failed; i += 2) rc = failed = pixel(d, w, atoi(argv[i]), atoi(argv[i + 1]));
    if (strcmp(argv[1], "close") == 0 && argc == 3) rc = close_window(d, w);
    if (strcmp(argv[1], "shot") == 0 && argc == 4) rc = shot(d, w, argv[3]);
    XCloseDisplay(d);
    return rc;
}
