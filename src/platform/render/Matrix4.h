#pragma once

#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace engine {

// A 4 x 4 matrix stored column by column, the layout OpenGL reads, acting on column vectors.
struct Matrix4 {
    std::array<float, 16> m{};

    static Matrix4 Identity();
    // Scale, then rotate, then translate.
    static Matrix4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
    // Column c, row r.
    float At(int row, int column) const { return m[column * 4 + row]; }
    float& At(int row, int column) { return m[column * 4 + row]; }

    Vector3 MultiplyPoint(Vector3 point) const;
    // The image of the point before the divide by w: x, y, z in `xyz`, w returned apart.
    Vector3 MultiplyPointClip(Vector3 point, float& w) const;
    Vector3 Column(int column) const { return {At(0, column), At(1, column), At(2, column)}; }
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

}  // namespace engine
