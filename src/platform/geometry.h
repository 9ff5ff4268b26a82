/*
 * Supplies the points, sizes, rectangles and affine transforms of plane geometry, with y growing
 * downwards from a rectangle's top. A rectangle is kept as a corner and a size, so work on edges
 * goes through `between`, which turns two corners back into that form. A matrix carries points and
 * the bounds of shapes from one space to another. The operations return new values and leave their
 * operands alone.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mirabont {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;

  static Rect between(Point min, Point max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  bool empty() const { return width <= 0 || height <= 0; }
  // Half-open: the left and top edges belong to the rectangle, the right and bottom ones do not,
  // so of two neighbours that share an edge only one contains a point on it.
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool contains(const Rect& r) const {
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
  }
  Rect grown(double margin) const {
    return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
  }
  Rect intersected(const Rect& r) const {
    // Rectangles that lie apart give a negative size here: spans 0 to 10 and 20 to 30 give a width
    // of -10. Such a result, or a mere touch, becomes the zero rectangle.
    const Rect common = between({std::max(x, r.x), std::max(y, r.y)},
                                {std::min(right(), r.right()), std::min(bottom(), r.bottom())});
    return common.empty() ? Rect{} : common;
  }
  Rect united(const Rect& r) const {
    // An empty rectangle adds nothing, not even its position, so a union can be built up from a
    // default one.
    if (empty()) return r;
    if (r.empty()) return *this;
    return between({std::min(x, r.x), std::min(y, r.y)},
                   {std::max(right(), r.right()), std::max(bottom(), r.bottom())});
  }
};

/// An affine transform, laid out as in SVG: (x, y) goes to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  bool operator==(const Matrix&) const = default;

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
  static Matrix rotation(double degrees) {
    const double angle = degrees * std::numbers::pi / 180;
    return {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
  }

  /// The transform that applies `inner` first and this one after it.
  Matrix operator*(const Matrix& inner) const {
    // The inner offset goes through the whole outer transform: scaling by 2 after a shift of 3
    // shifts by 6, while the reverse order shifts by 3.
    const Point origin = map(Point{inner.tx, inner.ty});
    return {a * inner.a + c * inner.b,
            b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,
            origin.x,
            origin.y};
  }

  double determinant() const { return a * d - b * c; }
  bool invertible() const { return std::abs(determinant()) > 1e-12; }
  bool axisAligned() const { return b == 0 && c == 0; }
  Matrix inverted() const {
    // Callers need `invertible()` to hold first, since this divides by the determinant.
    const double k = 1 / determinant();
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
  }

  Point map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// The smallest upright rectangle around the transformed one.
  Rect map(const Rect& r) const {
    const Point mid = map(r.centre());
    // Absolute values add up the reach of both sides whatever way they point: 10 by 4 turned by 90
    // degrees becomes 4 by 10.
    const double width = std::abs(a) * r.width + std::abs(c) * r.height;
    const double height = std::abs(b) * r.width + std::abs(d) * r.height;
    return {mid.x - width / 2, mid.y - height / 2, width, height};
  }
  /// The smallest upright rectangle around the transformed ellipse that fills `r`.
  Rect mapEllipse(const Rect& r) const {
    const Point mid = map(r.centre());
    // An ellipse does not reach the corners of its box, so its extents combine as a root of
    // squares: a circle 10 wide turned by 45 degrees stays 10 wide, where `map` would give about
    // 14.1.
    const double width = std::hypot(a * r.width, c * r.height);
    const double height = std::hypot(b * r.width, d * r.height);
    return {mid.x - width / 2, mid.y - height / 2, width, height};
  }
  /// Whether the ellipse that fills `r` still has upright axes once transformed.
  bool keepsUpright(const Rect& r) const {
    // Zero when the transformed axes stay upright, as for a circle under any rotation. The
    // tolerance below grows with the matrix and the rectangle, so scale does not affect the
    // answer.
    const double skew = a * b * r.width * r.width + c * d * r.height * r.height;
    return std::abs(skew) <= 1e-9 * (a * a + b * b + c * c + d * d) * r.width * r.height;
  }
};

}  // namespace mirabont
