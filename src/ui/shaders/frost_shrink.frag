#version 440
// A quarter-size copy: each texel is the mean of the four by four pixels
// under it, read at their centres, so a balloon moving by a pixel moves the
// copy smoothly.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 pixel;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 centre = qt_TexCoord0;
    vec4 sum = vec4(0.0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            sum += texture(source, centre + (vec2(x, y) - 1.5) * pixel);
    }
    fragColor = sum * (qt_Opacity / 16.0);
}
