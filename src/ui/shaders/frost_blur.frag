#version 440
// One direction of a Gaussian blur (sigma: two steps): nine linearly filtered
// taps, each the weighted mean of two neighbours, cover seventeen positions.
// `brightness` darkens the result, as a dimming layer over the backdrop would.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 direction;
    float brightness;
};
layout(binding = 1) uniform sampler2D source;

void main()
{
    // Binomial weights of order 16, folded in pairs; offsets are in steps.
    const float offsets[5] = float[](0.0, 1.4117647, 3.2941176, 5.1764706, 7.0588235);
    const float weights[5] = float[](0.1963806, 0.2967529, 0.0944214, 0.0103760, 0.0002594);
    vec4 sum = texture(source, qt_TexCoord0) * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(source, qt_TexCoord0 + direction * offsets[i]) * weights[i];
        sum += texture(source, qt_TexCoord0 - direction * offsets[i]) * weights[i];
    }
    fragColor = vec4(sum.rgb * brightness, sum.a) * qt_Opacity;
}
