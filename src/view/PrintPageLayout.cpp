/*
 * Computes a page layout by plain arithmetic, without touching a device context.
 */
#include "view/PrintPageLayout.h"

PrintPageLayout MakePrintPageLayout(int lx, int ly, int width, int height)
{
    const int mx = lx / 2;
    const int my = ly / 4;
    // For 600 pixels per inch and height 6600: body is 6300, and the map runs from 675 to 5400.
    const int body = height - 2 * my;
    const int mapTop = my + body / 12;
    return {lx / 2, ly / 4, (width - lx) / 4, CRect(mx, mapTop, width - mx, mapTop + body * 9 / 12)};
}
