// Vertex and per-instance inputs of the mesh shaders.
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 i_Model;   // locations 4 to 7
layout(location = 8) in vec4 i_Color;   // _BaseColor
layout(location = 9) in vec4 i_Params;  // x: _Percent
