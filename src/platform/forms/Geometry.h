#pragma once

namespace forms {

// Pixel geometry of the layouts: y grows downwards, a box's edges are its
// left and top plus its width and height.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr Rect() = default;
    constexpr Rect(int left, int top, int width, int height) : left(left), top(top), width(width), height(height) {}
    constexpr Rect(Point place, Size size) : left(place.x), top(place.y), width(size.width), height(size.height) {}

    constexpr int right() const { return left + width; }     // one past the last column
    constexpr int bottom() const { return top + height; }    // one past the last row
    constexpr Point place() const { return {left, top}; }
    constexpr Size size() const { return {width, height}; }
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
    constexpr bool contains(const Rect& r) const
    {
        return !r.empty() && r.left >= left && r.top >= top && r.right() <= right() && r.bottom() <= bottom();
    }
    constexpr bool intersects(const Rect& r) const
    {
        return !empty() && !r.empty() && r.left < right() && left < r.right() && r.top < bottom() && top < r.bottom();
    }
    // The least box holding both; an empty box adds nothing.
    constexpr Rect united(const Rect& r) const
    {
        if (r.empty())
            return *this;
        if (empty())
            return r;
        const int l = left < r.left ? left : r.left;
        const int t = top < r.top ? top : r.top;
        const int rr = right() > r.right() ? right() : r.right();
        const int b = bottom() > r.bottom() ? bottom() : r.bottom();
        return {l, t, rr - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace forms
