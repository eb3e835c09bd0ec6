/*
 * Two tables of cases check how the drawing backend is chosen. One passes renderer strings to
 * isSoftwareRasteriser and compares its yes or no, the other passes two settings to
 * forcedSceneBackend and compares the backend it forces, if there is one. The inputs go in as
 * arguments, so the tests open no window and set no environment variable. The name in a row
 * becomes part of the test's name, so a failure points at its row.
 */
#include "scene_backend.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct RendererCase {
    const char* name;
    const char* renderer;
    bool software;
};

class RendererTest : public ::testing::TestWithParam<RendererCase> {};

TEST_P(RendererTest, TellsARasteriserOnTheCpuFromAGraphicsCard)
{
    EXPECT_EQ(isSoftwareRasteriser(QString::fromUtf8(GetParam().renderer)), GetParam().software);
}

// An empty or blank string counts as software. The "amd" row holds the word LLVM and still expects
// false, so a match on "LLVM" alone would break it, while "LLVMPIPE" shows that case must not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Renderers, RendererTest,
    ::testing::Values(RendererCase{"llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      RendererCase{"softpipe", "softpipe", true},
                      RendererCase{"swrast", "Mesa DRI swrast", true},
                      RendererCase{"mesa_software_rasterizer", "Software Rasterizer", true},
                      RendererCase{"windows_basic_render", "Microsoft Basic Render Driver", true},
                      RendererCase{"windows_gdi", "GDI Generic", true},
                      RendererCase{"swiftshader", "Google SwiftShader", true},
                      RendererCase{"upper_case", "LLVMPIPE", true},
                      RendererCase{"no_context", "", true},
                      RendererCase{"blank", "  ", true},
                      RendererCase{"intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      RendererCase{"amd", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
                      RendererCase{"nvidia", "NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                      RendererCase{"virgl", "virgl (Mesa Intel(R) Xe Graphics)", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ForcedCase {
    const char* name;
    const char* ours;
    const char* qtQuick;
    // nullopt means that neither setting decides.
    std::optional<SceneBackend> forced;
};

class ForcedBackendTest : public ::testing::TestWithParam<ForcedCase> {};

TEST_P(ForcedBackendTest, ReadsTheEnvironment)
{
    EXPECT_EQ(forcedSceneBackend(GetParam().ours, GetParam().qtQuick), GetParam().forced);
}

// The first setting wins when it names a backend: "opengl" with "software" gives openGl. "auto"
// passes the choice on, so "auto" with "software" gives software.
INSTANTIATE_TEST_SUITE_P(
    Values, ForcedBackendTest,
    ::testing::Values(ForcedCase{"unset", "", "", std::nullopt},
                      ForcedCase{"software", "software", "", SceneBackend::software},
                      ForcedCase{"opengl_any_case", " OpenGL ", "", SceneBackend::openGl},
                      ForcedCase{"auto_asks_the_machine", "auto", "", std::nullopt},
                      ForcedCase{"unknown_asks_the_machine", "vulkan", "", std::nullopt},
                      ForcedCase{"qt_quick_software", "", "software", SceneBackend::software},
                      ForcedCase{"qt_quick_other", "", "rhi", SceneBackend::openGl},
                      ForcedCase{"ours_wins", "opengl", "software", SceneBackend::openGl},
                      ForcedCase{"auto_leaves_qt_quick", "auto", "software", SceneBackend::software}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
