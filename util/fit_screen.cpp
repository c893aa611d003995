/* Fitting a window's position and size into the screen. */
#include "util/util.h"

/* The sums are taken in int, so a position far to the right cannot wrap
   around to a small one. */
void FitToScreen(int16_t* x, int16_t* y, int16_t* width, int16_t* height)
{
    int16_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int16_t screenHeight = GetSystemMetrics(SM_CYSCREEN);

    if (*x < 0)
        *x = 0;
    if (*y < 0)
        *y = 0;
    if (*width > screenWidth)
        *width = screenWidth;
    if (*height > screenHeight)
        *height = screenHeight;
    if (*x + *width > screenWidth)
        *x = (int16_t)(screenWidth - *width);
    if (*y + *height > screenHeight)
        *y = (int16_t)(screenHeight - *height);
}
