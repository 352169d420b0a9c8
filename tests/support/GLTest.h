#pragma once

// Tests on a real GL context, as a host provides one: Mesa's OpenGL 4.1 core profile, headless.

#include "ffgl/FFGLShader.h"
#include "host/GLContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace fixtures
{
/** One headless context per test suite, current on the test thread. After every test it checks
    that the test left no GL error and the context in the host's default state, so a test shows
    a leaked binding without checking for it. */
class GLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void TearDown() override;

private:
    static std::unique_ptr<host::GLContext> context;
};

/** Expects no GL error and the context in the host's default state, naming what came before. */
void expectDefaultGLState(const char* after);

/** A shader object that frees its program when it ends, as a test's object lifetime wants;
    the kit's shader itself leaves that to its owner. */
struct OwnedShader
{
    OwnedShader() = default;
    OwnedShader(const char* vertexSource, const char* fragmentSource);
    ~OwnedShader() { shader.FreeGLResources(); }
    OwnedShader(const OwnedShader&) = delete;
    OwnedShader& operator=(const OwnedShader&) = delete;

    ffglex::FFGLShader shader;
};

/** GLSL 4.10 sources of a program whose vertices pass through and which draws opaque white. */
extern const char* const plainVertexShader;
extern const char* const plainFragmentShader;
} // namespace fixtures
