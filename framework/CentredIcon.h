#pragma once

// Where an icon of cx by cy pixels stands when centred in a client area of
// width by height: halves of the differences, rounded up, in signed integer
// arithmetic whose division truncates toward zero.
struct IconOrigin {
    int x;
    int y;
};

constexpr IconOrigin CentreIcon(int width, int height, int cx, int cy) {
    return {(width - cx + 1) / 2, (height - cy + 1) / 2};
}
