#include "game/balls/BucketPile.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Rows of touching discs nest into the gaps of the row below.
constexpr float c_RowStep = 0.866f; // sin(60°)

// The cup's inside half width at height y (0 at the rim, -depth at the bottom).
float HalfWidthAt(const BucketPile::Shape& shape, float y) {
    const float t = shape.depth > 0.0f ? std::clamp(-y / shape.depth, 0.0f, 1.0f) : 0.0f;
    return shape.rimHalfWidth + (shape.bottomHalfWidth - shape.rimHalfWidth) * t;
}

// Adds the row at height y: as many discs as fit in the half width, centred, every other row
// shifted by half a disc so that it nests.
void AddRow(std::vector<engine::Vec2>& points, float y, float halfWidth, float radius, bool odd) {
    const float diameter = 2.0f * radius;
    const float room = halfWidth - radius;
    if (room < 0.0f) {
        return;
    }
    const float shift = odd ? radius : 0.0f;
    const int sideCount = static_cast<int>(std::floor((room - shift) / diameter + 1e-4f));
    for (int i = -sideCount - (odd ? 1 : 0); i <= sideCount; ++i) {
        const float x = static_cast<float>(i) * diameter + shift;
        if (std::fabs(x) <= room + 1e-4f) {
            points.push_back({x, y});
        }
    }
}

} // namespace

void BucketPile::Build(const Shape& _Shape) {
    m_Shape = _Shape;
    m_Points.clear();
    const float r = _Shape.radius;
    if (r <= 0.0f) {
        m_Inside = 0;
        return;
    }
    const float step = 2.0f * r * c_RowStep;
    int row = 0;
    // The cup, bottom row up to the last row whose discs stay under the rim.
    for (float y = -_Shape.depth + r; y <= -r + 1e-4f; y += step, ++row) {
        // The narrowest width the disc spans, so that it stays inside a tapering wall.
        const float halfWidth = std::min(HalfWidthAt(_Shape, y - r), HalfWidthAt(_Shape, y + r));
        AddRow(m_Points, y, halfWidth, r, row % 2 == 1);
    }
    m_Inside = static_cast<int>(m_Points.size());
    // The heap: rows above the rim, each narrower, inside a half ellipse over the rim.
    const float lastY = m_Points.empty() ? -_Shape.depth + r : m_Points.back().y;
    for (float y = lastY + step; y - lastY <= _Shape.moundHeight + 1e-4f; y += step, ++row) {
        const float t = (y - lastY) / (_Shape.moundHeight + step);
        const float halfWidth = _Shape.rimHalfWidth * std::sqrt(std::max(0.0f, 1.0f - t * t));
        AddRow(m_Points, y, halfWidth, r, row % 2 == 1);
    }
}

int BucketPile::VisibleFor(int _Count, bool _Upright) const {
    if (_Count <= m_Inside || m_Inside == 0) {
        return std::max(0, std::min(_Count, m_Inside));
    }
    if (!_Upright) {
        return m_Inside;
    }
    const float ratio = static_cast<float>(_Count) / static_cast<float>(m_Inside);
    const float share = std::clamp(std::log(ratio) / std::log(c_MoundFullRatio), 0.0f, 1.0f);
    // At least one disc over the rim as soon as the cup is over full.
    const int mound =
        std::max(1, static_cast<int>(std::lround(share * static_cast<float>(MoundCapacity()))));
    return m_Inside + std::min(mound, MoundCapacity());
}

std::span<const engine::Vec2> BucketPile::Lowest(int _Count, engine::Vec2 _Down, bool _WithMound) {
    const std::size_t total = _WithMound ? m_Points.size() : static_cast<std::size_t>(m_Inside);
    const int n = std::clamp(_Count, 0, static_cast<int>(total));
    m_Keys.resize(total);
    m_Order.resize(total);
    // How low a disc lies, and within a row how far from the middle (a faint tie-break).
    for (std::size_t i = 0; i < total; ++i) {
        const engine::Vec2 p = m_Points[i];
        const float along = p.x * _Down.x + p.y * _Down.y;
        const float across = std::fabs(p.x * _Down.y - p.y * _Down.x);
        m_Keys[i] = -along + 0.01f * across;
    }
    std::iota(m_Order.begin(), m_Order.end(), 0);
    std::partial_sort(m_Order.begin(), m_Order.begin() + n, m_Order.end(), [this](int a, int b) {
        return m_Keys[static_cast<std::size_t>(a)] < m_Keys[static_cast<std::size_t>(b)];
    });
    m_Chosen.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        m_Chosen[static_cast<std::size_t>(i)] =
            m_Points[static_cast<std::size_t>(m_Order[static_cast<std::size_t>(i)])];
    }
    return m_Chosen;
}
