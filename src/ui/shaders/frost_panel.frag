#version 440
// The shared blurred picture inside a rounded rectangle, with a soft one-pixel
// edge so the corners look as smooth as the panel's border drawn on top.

layout(location = 0) in vec2 local;
layout(location = 1) in vec2 frostCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 panelSize;
    float cornerRadius;
    vec4 frostRect;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 halfSize = panelSize * 0.5;
    float r = min(cornerRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(local - halfSize) - (halfSize - vec2(r));
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float cover = clamp(0.5 - outside, 0.0, 1.0);
    fragColor = texture(source, frostCoord) * (cover * qt_Opacity);
}
