#version 440
// A frosted panel: where it sits on the screen picks the part of the shared
// blurred picture it shows, so panels that slide or scroll need no bookkeeping.

layout(location = 0) in vec4 qt_Vertex;
layout(location = 1) in vec2 qt_MultiTexCoord0;

layout(location = 0) out vec2 local;
layout(location = 1) out vec2 frostCoord;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 panelSize;
    float cornerRadius;
    vec4 frostRect;
};

void main()
{
    local = qt_MultiTexCoord0 * panelSize;
    vec4 p = qt_Matrix * qt_Vertex;
    // The window's top is +1 or -1 in clip space depending on the graphics
    // API; the way an item's own "down" points there tells which.
    float down = sign((qt_Matrix * vec4(0.0, 1.0, 0.0, 0.0)).y);
    vec2 onWindow = vec2(0.5 + 0.5 * p.x / p.w, 0.5 + 0.5 * down * p.y / p.w);
    frostCoord = (onWindow - frostRect.xy) / frostRect.zw;
    gl_Position = p;
}
