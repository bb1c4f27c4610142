// The single-precision sine, cosine and arc tangent that Box2D and the game call, the
// same on every C library: worked out in double precision and rounded once to float.
//
// NOTE: glibc picks its float versions by processor (an FMA build where the CPU has FMA)
// and the browser's C library (musl) has others; each is within an ulp, yet they differ
// now and then, and one ulp in a body's angle grows into another play. Rounded from
// double, every C library gives the same float but in a case in about 2^29. This file
// defines the C library's own names on purpose, so that the Box2D library's calls come
// here too; <cmath> is not included, so that its declarations do not clash.
extern "C" {

float sinf(float x) {
    return float(__builtin_sin(double(x)));
}

float cosf(float x) {
    return float(__builtin_cos(double(x)));
}

// Compilers fuse a sinf and a cosf of the same angle into this (Box2D's b2Rot does).
void sincosf(float x, float* s, float* c) {
    *s = float(__builtin_sin(double(x)));
    *c = float(__builtin_cos(double(x)));
}

float atan2f(float y, float x) {
    return float(__builtin_atan2(double(y), double(x)));
}

}  // extern "C"
