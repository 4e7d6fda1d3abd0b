#pragma once

#include "engine/core/DeviceInfo.h"

#include <functional>
#include <string_view>

namespace engine {

// Adds the graphics figures of the current GL context to `info`: GL_VENDOR, GL_RENDERER
// (graphicsDeviceName), GL_VERSION, GL_SHADING_LANGUAGE_VERSION, GL_MAX_TEXTURE_SIZE, an id
// hashed from the vendor and renderer names, the shader level below and, where the driver
// reports it, the graphics memory. Call it only while a GL context is current (after the
// Window has opened); answers false, leaving `info` as it was, when no context answers.
//
// Graphics memory: GL has no core query. GL_NVX_gpu_memory_info gives the dedicated video
// memory; GL_ATI_meminfo only the free texture memory, taken as a lower bound. Other drivers
// (Mesa's among them) report neither, and the memory stays 0. multi-threaded stays false: our
// renderer issues every GL call from the main thread.
bool ReadGraphicsInfo(DeviceInfo& info);

// The shader level of a context, 10 × the shader model its version guarantees:
//   OpenGL ES 2.0, GLSL ES 1.00, desktop GL 2.x          -> 20 (vertex and fragment shaders)
//   OpenGL ES 3.0, GLSL ES 3.00, desktop GL 3.x          -> 35 (integer ops, instancing, MRT)
//   OpenGL ES 3.1, desktop GL 4.0 to 4.2                 -> 45 (compute in ES; tessellation)
//   OpenGL ES 3.2, desktop GL 4.3 and later              -> 50 (compute, geometry, tessellation)
// Both strings are read as the driver gives them ("OpenGL ES 3.2 Mesa 22.3.6", "OpenGL ES
// GLSL ES 3.20", "4.6.0 NVIDIA 535.54", "4.60 NVIDIA"); the level is the lower of what the
// two say, and 0 when neither carries a version.
int ShaderLevelFromVersions(std::string_view glVersion, std::string_view shadingVersion);

// The memory queries of GL_NVX_gpu_memory_info (dedicated video memory) and GL_ATI_meminfo
// (free texture memory), both answered in KB.
inline constexpr unsigned c_NvxDedicatedVideoMemory = 0x9047;
inline constexpr unsigned c_AtiTextureFreeMemory = 0x87FC;

// The graphics memory in MB from a GL_EXTENSIONS list: `queryKb` answers the query of the
// first of the two extensions above that the list names (exactly, not as a prefix); 0 when
// it names neither or the answer is not positive.
int GraphicsMemoryMb(std::string_view extensions,
                     const std::function<int(unsigned query)>& queryKb);

} // namespace engine
