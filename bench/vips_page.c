/* SPDX-License-Identifier: GPL-3.0-or-later */
/* A single-process libvips peer for the collage benchmarks: each photo cropped to fill its
 * cell (vips_thumbnail, centred crop), the cells joined with the spacing between them and
 * around them on a white page, saved. Built by bench/compare.sh, not by the main build.
 *   vips_page OUTPUT COLS CELL_W CELL_H PAGE_W PAGE_H SPACING PHOTO... */
#include <stdio.h>
#include <stdlib.h>
#include <vips/vips.h>

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) vips_error_exit(NULL);
    if (argc < 9) {
        fprintf(stderr, "usage: vips_page OUTPUT COLS CELL_W CELL_H PAGE_W PAGE_H SPACING PHOTO...\n");
        return 2;
    }
    const char* out = argv[1];
    const int cols = atoi(argv[2]), w = atoi(argv[3]), h = atoi(argv[4]);
    const int pw = atoi(argv[5]), ph = atoi(argv[6]), spacing = atoi(argv[7]);
    const int n = argc - 8;
    VipsImage** cells = g_new0(VipsImage*, n);
    for (int i = 0; i < n; ++i)
        if (vips_thumbnail(argv[8 + i], &cells[i], w, "height", h, "crop", VIPS_INTERESTING_CENTRE, NULL))
            vips_error_exit(NULL);
    VipsImage *joined = NULL, *page = NULL;
    double white[] = {255, 255, 255};
    if (vips_arrayjoin(cells, &joined, n, "across", cols, "shim", spacing, "background",
                       vips_array_double_new(white, 3), NULL))
        vips_error_exit(NULL);
    if (vips_embed(joined, &page, spacing, spacing, pw, ph, "extend", VIPS_EXTEND_BACKGROUND, "background",
                   vips_array_double_new(white, 3), NULL))
        vips_error_exit(NULL);
    if (vips_image_write_to_file(page, out, NULL)) vips_error_exit(NULL);
    for (int i = 0; i < n; ++i)
        g_object_unref(cells[i]);
    g_free(cells);
    g_object_unref(joined);
    g_object_unref(page);
    vips_shutdown();
    return 0;
}
