/*
 * Builds placement matrices, multiplies them and carries points through them. Factors apply from
 * right to left: in a * b, b acts on a point first, so an object's matrix stands left of its
 * part's. MultiplyPoint rests on MultiplyPointClip, which does the sums and hands back w.
 */
#include "platform/render/Matrix4.h"

namespace engine {

Matrix4 Matrix4::Identity() {
    Matrix4 identity;
    for (int i = 0; i < 4; ++i) {
        identity.At(i, i) = 1.0f;
    }
    return identity;
}

Matrix4 Matrix4::TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    // Each axis is scaled before it is turned, so the scale follows the shape's own axes. Turning
    // first would shear a rotated shape of uneven scale.
    const Vector3 axes[3] = {rotation * Vector3(scale.x, 0.0f, 0.0f),
                             rotation * Vector3(0.0f, scale.y, 0.0f),
                             rotation * Vector3(0.0f, 0.0f, scale.z)};
    Matrix4 result = Identity();
    for (int column = 0; column < 3; ++column) {
        result.At(0, column) = axes[column].x;
        result.At(1, column) = axes[column].y;
        result.At(2, column) = axes[column].z;
    }
    result.At(0, 3) = translation.x;
    result.At(1, 3) = translation.y;
    result.At(2, 3) = translation.z;
    return result;
}

Vector3 Matrix4::MultiplyPoint(Vector3 point) const {
    float w = 1.0f;
    const Vector3 clip = MultiplyPointClip(point, w);
    // A w of zero has no finite point to give, so the undivided sums are returned instead of
    // infinities.
    return w != 0.0f ? clip / w : clip;
}

Vector3 Matrix4::MultiplyPointClip(Vector3 point, float& w) const {
    const float in[4] = {point.x, point.y, point.z, 1.0f};
    float out[4] = {};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            out[row] += At(row, k) * in[k];
        }
    }
    w = out[3];
    return {out[0], out[1], out[2]};
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, column);
            }
            result.At(row, column) = sum;
        }
    }
    return result;
}

}  // namespace engine
