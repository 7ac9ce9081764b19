#include "engine/raster/draw_line.h"

#include "engine/geometry/clip_screen.h"
#include "engine/raster/edge_stepper.h"

void draw_line(const ScreenPoint& a, const ScreenPoint& b, int16_t colour) {
    // The ends as 2-word screen vertices, so the clips can hand back clip points in their place.
    const int16_t ends[2][2] = {{a.x, a.y}, {b.x, b.y}};
    const int16_t* first = ends[0];
    const int16_t* second = ends[1];
    if (clip_edge_x(&first, &second, 2) == 0) return;
    if (clip_edge_y(&first, &second, 2) == 0) return;

    int16_t x = first[0], y = first[1];
    EdgeStepper stepper(sub16(second[0], x), sub16(second[1], y));
    BackBuffer* target = drawing_target();
    for (int point = 0; point <= stepper.major; ++point) {
        target[SCREEN_WIDTH * y + x] = uint8_t(colour);
        stepper.step(x, y);
    }
}
