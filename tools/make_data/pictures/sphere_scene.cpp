// The traced scene. Only +, -, *, / and sqrt are used, which IEEE arithmetic rounds the same way on
// every machine, so the picture's bytes do not depend on the maths library.
#include "tools/make_data/pictures/sphere_scene.h"

#include <cmath>

namespace {

struct Vec {
    double x, y, z;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec unit(Vec a) {
    return a * (1.0 / std::sqrt(dot(a, a)));
}

struct Ball {
    Vec centre;
    double radius;
};

constexpr Ball BALLS[] = {{{0.0, 1.3, 0.0}, 1.3}, {{-2.6, 0.7, -1.2}, 0.7}, {{2.5, 0.8, -0.9}, 0.8}};
constexpr Vec EYE = {0.0, 1.6, -7.5};
constexpr Vec TO_LIGHT = {-0.45, 0.8, -0.4}; // not of unit length; only its direction counts
constexpr double SQUARE = 1.0;               // side of a floor square
constexpr double FLOOR_FADE = 22.0;          // beyond this distance the checkers have faded to grey

// Distance along the ray to the nearest ball, or a negative number.
double hit_ball(Vec from, Vec dir, const Ball& b) {
    const Vec o = from - b.centre;
    const double half_b = dot(o, dir);
    const double c = dot(o, o) - b.radius * b.radius;
    const double disc = half_b * half_b - c;
    if (disc < 0.0) return -1.0;
    const double t = -half_b - std::sqrt(disc);
    return t > 1e-6 ? t : -1.0;
}

int nearest_ball(Vec from, Vec dir, double& distance) {
    int found = -1;
    for (int i = 0; i < 3; ++i) {
        const double t = hit_ball(from, dir, BALLS[i]);
        if (t > 0.0 && (found < 0 || t < distance)) found = i, distance = t;
    }
    return found;
}

// What a ray sees of the floor and sky, as (ramp index, share 0..1) so that chrome can mirror both.
struct Seen {
    bool floor;
    double share;
};

// The checkers at a floor point, blurred by the footprint of the pixel there: light squares 1, dark 0,
// the contrast fading to a flat 0.5 with distance so that the far squares cannot beat into moire.
double checker(double x, double z, double distance) {
    const long i = std::lround(std::floor(x / SQUARE)), k = std::lround(std::floor(z / SQUARE));
    const double square = ((i + k) & 1) == 0 ? 1.0 : 0.0;
    const double contrast = std::max(0.0, 1.0 - distance / FLOOR_FADE);
    return 0.5 + (square - 0.5) * contrast * contrast;
}

Seen trace(Vec from, Vec dir, int depth);

Seen floor_at(Vec from, Vec dir, double t) {
    const Vec p = from + dir * t;
    double share = 0.2 + 0.6 * checker(p.x, p.z, t);
    double shadow_t = 0.0;
    if (nearest_ball(p, unit(TO_LIGHT), shadow_t) >= 0) share *= 0.35;
    // The floor darkens towards the horizon, into the night.
    return {true, share * std::max(0.25, 1.0 - t / 60.0)};
}

Seen ball_at(Vec from, Vec dir, double t, const Ball& b, int depth) {
    const Vec p = from + dir * t;
    const Vec n = (p - b.centre) * (1.0 / b.radius);
    const Vec mirrored = dir - n * (2.0 * dot(dir, n));
    Seen seen = depth < 3 ? trace(p, mirrored, depth + 1) : Seen{false, 0.3};
    // Chrome keeps most of what it mirrors, and the light leaves a small bright spot.
    const double spot = dot(unit(mirrored), unit(TO_LIGHT));
    const double glare = spot > 0.97 ? (spot - 0.97) / 0.03 : 0.0;
    // A thin rim of light where the surface turns away, so that the ball's lower edge, which mirrors its
    // own dark shadow, stays apart from that shadow on the floor.
    const double facing = -dot(dir, n);
    const double rim = facing < 0.3 ? (0.3 - facing) / 0.3 : 0.0;
    seen.share = seen.share * 0.85 + glare * glare + 0.45 * rim * rim;
    return seen;
}

Seen trace(Vec from, Vec dir, int depth) {
    double t = 0.0;
    const int ball = nearest_ball(from, dir, t);
    const double floor_t = dir.y < 0.0 ? -from.y / dir.y : -1.0;
    if (ball >= 0 && (floor_t < 0.0 || t < floor_t)) return ball_at(from, dir, t, BALLS[ball], depth);
    if (floor_t > 0.0) return floor_at(from, dir, floor_t);
    // The sky: bright at the horizon, dark overhead, never quite black, so the chrome keeps its shape.
    return {false, std::max(0.12, 0.9 - dir.y * 1.2)};
}

} // namespace

void draw_sphere_scene(Canvas& canvas, const SphereSceneLook& look) {
    constexpr int SAMPLES = 3; // per pixel and axis, to smooth the edges of balls and squares
    for (int y = look.horizon - 40; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            double floor_sum = 0.0, sky_sum = 0.0;
            int floor_count = 0, direct = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double px = (x + (sx + 0.5) / SAMPLES - 160.0) / 200.0;
                    const double py = (look.horizon - (y + (sy + 0.5) / SAMPLES)) / 200.0;
                    const Vec dir = unit({px, py, 1.0});
                    double t = 0.0;
                    direct += nearest_ball(EYE, dir, t) >= 0 || dir.y < 0.0 ? 1 : 0;
                    const Seen seen = trace(EYE, dir, 0);
                    if (seen.floor)
                        floor_sum += seen.share, ++floor_count;
                    else
                        sky_sum += seen.share;
                }
            // The pixel takes the ramp most of its samples saw, at the mean share of all of them.
            const bool floor = floor_count * 2 > SAMPLES * SAMPLES;
            const double share = (floor_sum + sky_sum) / (SAMPLES * SAMPLES);
            const Ramp ramp = floor ? look.floor : look.sky;
            if (direct == 0) continue; // open sky: leave the sky drawn before
            const int level = int(std::lround(std::min(1.0, share) * ramp_top_level(ramp)));
            pixel(canvas, x, y) = ramp_pixel(ramp, level, x, y);
        }
    }
}
