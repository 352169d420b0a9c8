#pragma once

#include "ffgl/GLObjects.h"

namespace host
{
// The host's GL objects are owned as the effect's are, by the kit's owners: each needs the
// context current for its whole lifetime.
using TextureName = ffglex::TextureObject;
using FramebufferName = ffglex::FramebufferObject;
using BufferName = ffglex::BufferObject;           ///< becomes a buffer object when first bound
using VertexArrayName = ffglex::VertexArrayObject; ///< becomes a vertex array when first bound
} // namespace host
