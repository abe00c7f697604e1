#!/usr/bin/env python3
"""Reference values for EasingValuesTests.cpp.

An independent re-implementation of the eases and their modes with 32-bit float arithmetic emulated in
Python: every intermediate result is rounded to binary32 (exact for + - * / and sqrt, because a double
holds more than twice the float precision), and cos, sin and pow are evaluated in double and rounded
once, as the library does. Run it and paste the printed rows into the table.
"""
import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def add(a, b): return f32(a + b)
def sub(a, b): return f32(a - b)
def mul(a, b): return f32(a * b)
def div(a, b): return f32(a / b)


ONE = 1.0
HALF = 0.5


def linear(t): return t
def quadratic(t): return mul(t, t)
def cubic(t): return mul(mul(t, t), t)
def quartic(t): return mul(mul(mul(t, t), t), t)
def quintic(t): return mul(mul(mul(mul(t, t), t), t), t)


def power(p):
    return lambda t: f32(math.pow(t, p))


def sine(t):
    return sub(ONE, f32(math.cos(mul(t, f32(1.5707964)))))


def circle(t):
    return sub(ONE, f32(math.sqrt(sub(ONE, mul(t, t)))))


def exponential(t):
    if t == 0.0:
        return 0.0
    return f32(math.pow(2.0, mul(10.0, sub(t, ONE))))


def back(amplitude):
    a = f32(amplitude)
    return lambda t: mul(mul(t, t), sub(mul(add(a, ONE), t), a))


def elastic(t):
    if t == 1.0:
        return 1.0
    u = sub(t, ONE)
    angle = div(mul(sub(u, f32(0.075)), f32(-6.2831855)), f32(0.3))
    return mul(f32(math.sin(angle)), f32(math.pow(2.0, mul(10.0, u))))


def bounce_piece(u):
    k = 7.5625
    if u < f32(0.36363637):
        return mul(k, mul(u, u))
    if u < f32(0.72727275):
        d = sub(u, f32(0.54545456))
        return add(mul(k, mul(d, d)), 0.75)
    if u < 0.9090909090909091:
        d = sub(u, f32(0.8181818))
        return add(mul(k, mul(d, d)), 0.9375)
    d = sub(u, f32(0.95454544))
    return add(mul(k, mul(d, d)), 0.984375)


def bounce(t):
    return sub(ONE, bounce_piece(sub(ONE, t)))


# Keys (time, value, inTangent, outTangent) of the overshooting curve used by the CurveEase rows.
CURVE = [(0.0, 0.0, 0.0, 3.0), (0.7, 1.15, 0.0, 0.0), (1.0, 1.0, 0.0, 0.0)]


def curve(t):
    keys = [tuple(f32(x) for x in k) for k in CURVE]
    if t <= keys[0][0]:
        return keys[0][1]
    if t >= keys[-1][0]:
        return keys[-1][1]
    i = 1
    while not t < keys[i][0]:
        i += 1
    t0, v0, _, out0 = keys[i - 1]
    t1, v1, in1, _ = keys[i]
    dt = sub(t1, t0)
    s = div(sub(t, t0), dt)
    s2 = mul(s, s)
    s3 = mul(s2, s)
    h00 = add(sub(mul(2.0, s3), mul(3.0, s2)), ONE)
    h10 = add(sub(s3, mul(2.0, s2)), s)
    h01 = add(mul(-2.0, s3), mul(3.0, s2))
    h11 = sub(s3, s2)
    m0 = mul(out0, dt)
    m1 = mul(in1, dt)
    return add(add(add(mul(h00, v0), mul(h10, m0)), mul(h01, v1)), mul(h11, m1))


def ease_in(p, f): return f(p)
def ease_out(p, f): return sub(ONE, f(sub(ONE, p)))


def ease_in_out(p, f):
    if p < HALF:
        return mul(f(mul(2.0, p)), HALF)
    return add(mul(sub(ONE, f(sub(ONE, mul(sub(p, HALF), 2.0)))), HALF), HALF)


def ease_out_in(p, f):
    if p < HALF:
        return mul(sub(ONE, f(sub(ONE, mul(2.0, p)))), HALF)
    return add(mul(f(mul(sub(p, HALF), 2.0)), HALF), HALF)


EASES = [
    ("Linear", linear),
    ("QuadraticEase", quadratic),
    ("CubicEase", cubic),
    ("QuarticEase", quartic),
    ("QuinticEase", quintic),
    ("PowerEaseDefault", power(0.0)),
    ("PowerEase2_5", power(2.5)),
    ("SineEase", sine),
    ("CircleEase", circle),
    ("ExponentialEase", exponential),
    ("BackEase", back(1.70158)),
    ("BackEaseAmplitude1", back(1.0)),
    ("ElasticEase", elastic),
    ("BounceEase", bounce),
    ("CurveEase", curve),
]
MODES = [("EaseIn", ease_in), ("EaseOut", ease_out), ("EaseInOut", ease_in_out), ("EaseOutIn", ease_out_in)]
POINTS = [0.0, 0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.95]


def literal(x):
    text = "%.9g" % x
    if "e" not in text and "." not in text:
        text += ".0"
    return text + "f"


if __name__ == "__main__":
    for name, f in EASES:
        for mode_name, mode in MODES:
            pairs = ["{%sf, %s}" % (repr(p), literal(mode(f32(p), f))) for p in POINTS]
            lines, line = [], "      "
            for pair in pairs:
                if len(line) + len(pair) + 2 > 110:
                    lines.append(line.rstrip())
                    line = "      "
                line += pair + ", "
            lines.append(line.rstrip().rstrip(","))
            print('    {"%s", EasingMode::%s,\n     {{\n%s}}},' % (name, mode_name, "\n".join(lines)))
