// Per-camera values shared by every shader (uniform block binding 0, std140).
layout(std140) uniform FrameData {
  mat4 u_View;
  mat4 u_Projection;
  mat4 u_ViewProjection;
  mat4 u_InverseViewProjection;
  vec4 u_CameraPosition;  // xyz; w: seconds of game time
  vec4 u_CameraRight;
  vec4 u_CameraUp;
  vec4 u_LightDirection;  // direction the light travels
  vec4 u_LightColor;      // colour times intensity
  vec4 u_AmbientSky;
  vec4 u_AmbientGround;
  vec4 u_FogColor;
  vec4 u_FogParams;       // start, end, on (0/1)
  vec4 u_HeightFogColor;
  vec4 u_HeightFogParams; // density, height, on (0/1)
  vec4 u_SkyTop;
  vec4 u_SkyBottom;
  vec4 u_SkyParams;       // intensity, saturation
};

// Distance fog first, then the height fog over it: a far object sunk below the fog height
// takes the height fog's colour.
vec3 ApplyFog(vec3 color, vec3 worldPosition) {
  if (u_FogParams.z > 0.5) {
    float distance = length(worldPosition - u_CameraPosition.xyz);
    float amount = clamp((distance - u_FogParams.x) / max(u_FogParams.y - u_FogParams.x, 1e-4), 0.0, 1.0);
    color = mix(color, u_FogColor.rgb, amount);
  }
  if (u_HeightFogParams.z > 0.5) {
    float depth = max(u_HeightFogParams.y - worldPosition.y, 0.0);
    float amount = 1.0 - exp(-u_HeightFogParams.x * depth);
    color = mix(color, u_HeightFogColor.rgb, amount);
  }
  return color;
}
