#pragma once
// GLSL 330 core sources of the GL backend.

namespace eng::glsl {

// The mesh shaders are compiled once per variant: the caller puts "#version 330 core" and the
// variant's defines first: LIT (0 or 1), POINT_LIGHTS (0 to 4, lit only), FOG_MODE (0 none,
// 1 linear, 2 exponential, 3 exponential squared) and TEXTURED (0: the texture is plain white).
// Every branch is decided at compile time: a software rasteriser runs both sides of a branch on
// a uniform, and a loop of zero turns still costs a third of the shader there.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uTexST.xy + uTexST.zw;
  vColor = aColor * uColor;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;  // times uColor
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
#if TEXTURED
  vec4 c = texture(uTexture, vUv) * vColor;
#else
  vec4 c = vColor;
#endif
#if LIT
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#if POINT_LIGHTS > 0
  for (int i = 0; i < POINT_LIGHTS; ++i) {
    vec3 d = uPointPosRange[i].xyz - vWorld;
    float dist = length(d);
    float att = clamp(1.0 - dist / max(uPointPosRange[i].w, 0.0001), 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(dist, 0.0001)), 0.0) * att * att;
  }
#endif
  c.rgb *= light;
#endif
#if FOG_MODE > 0
  float dist = length(vWorld - uCameraPos);
#if FOG_MODE == 1
  float f = (uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 0.0001);
#elif FOG_MODE == 2
  float f = exp(-uFogParams.x * dist);
#else
  float f = exp(-(uFogParams.x * dist) * (uFogParams.x * dist));
#endif
  c.rgb = mix(uFogColor, c.rgb, clamp(f, 0.0, 1.0));
#endif
  fragColor = c;
}
)";

// A full-screen triangle from the vertex id, at the far plane: drawn after the opaque meshes with
// the depth test on, it colours only the pixels that nothing covers.
inline constexpr const char* kSkyVertex = R"(#version 330 core
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
uniform vec4 uViewport;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
  float t = clamp((gl_FragCoord.y - uViewport.y) / max(uViewport.w, 1.0), 0.0, 1.0);
  fragColor = vec4(mix(uHorizon.rgb, uTop.rgb, t), 1.0);
}
)";

inline constexpr const char* kScreenVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kScreenFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace eng::glsl
