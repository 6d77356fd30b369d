// The GL capabilities over GLEW.
//
// Sections:
// ---- GLEW's flags ----
// ---- Initialisation ----
// ---- Versions and extensions ----
// ---- Statistics ----
#include "geometry/QvGLEW.h"

#include <GL/glew.h>


#include "basics/GGENERIC_UTILS_PARSER.h"
#include "basics/QvSystemLog.h"
#include "basics/QvUtf8.h"

// Answers what the current OpenGL context can do: whether a version or extension is present, the
// version as text or number, and twelve statistics as typed values or display text. Extension
// queries go through a table of pointers to GLEW's own flags, which mean something only after
// glewInit, so the first query starts GlewInit itself. This one variable, shared by the whole
// process, records that it succeeded, and nothing here sets it back; the flags therefore describe
// the context that was current at that time. The statistics combine those flags with direct GL
// queries, so a context must be current on the calling thread.
bool QvGLEW::s_bGlewInitialized = false;

// ---- GLEW's flags -------------------------------------------------------------------------------

namespace {

// In the order of qvGlewVariable.
const GLboolean* const s_apbGlewFlags[QV_GLEWVARIABLE_COUNT] = {
    &GLEW_VERSION_1_1,
    &GLEW_VERSION_1_2,
    &GLEW_VERSION_1_3,
    &GLEW_VERSION_1_4,
    &GLEW_VERSION_1_5,
    &GLEW_VERSION_2_0,
    &GLEW_VERSION_2_1,
    &GLEW_VERSION_3_0,
    &GLEW_3DFX_multisample,
    &GLEW_3DFX_tbuffer,
    &GLEW_3DFX_texture_compression_FXT1,
    &GLEW_APPLE_client_storage,
    &GLEW_APPLE_element_array,
    &GLEW_APPLE_fence,
    &GLEW_APPLE_float_pixels,
    &GLEW_APPLE_flush_buffer_range,
    &GLEW_APPLE_pixel_buffer,
    &GLEW_APPLE_specular_vector,
    &GLEW_APPLE_texture_range,
    &GLEW_APPLE_transform_hint,
    &GLEW_APPLE_vertex_array_object,
    &GLEW_APPLE_vertex_array_range,
    &GLEW_APPLE_ycbcr_422,
    &GLEW_ARB_color_buffer_float,
    &GLEW_ARB_depth_buffer_float,
    &GLEW_ARB_depth_texture,
    &GLEW_ARB_draw_buffers,
    &GLEW_ARB_draw_instanced,
    &GLEW_ARB_fragment_program,
    &GLEW_ARB_fragment_program_shadow,
    &GLEW_ARB_fragment_shader,
    &GLEW_ARB_framebuffer_object,
    &GLEW_ARB_framebuffer_sRGB,
    &GLEW_ARB_geometry_shader4,
    &GLEW_ARB_half_float_pixel,
    &GLEW_ARB_half_float_vertex,
    &GLEW_ARB_imaging,
    &GLEW_ARB_instanced_arrays,
    &GLEW_ARB_map_buffer_range,
    &GLEW_ARB_matrix_palette,
    &GLEW_ARB_multisample,
    &GLEW_ARB_multitexture,
    &GLEW_ARB_occlusion_query,
    &GLEW_ARB_pixel_buffer_object,
    &GLEW_ARB_point_parameters,
    &GLEW_ARB_point_sprite,
    &GLEW_ARB_shader_objects,
    &GLEW_ARB_shading_language_100,
    &GLEW_ARB_shadow,
    &GLEW_ARB_shadow_ambient,
    &GLEW_ARB_texture_border_clamp,
    &GLEW_ARB_texture_buffer_object,
    &GLEW_ARB_texture_compression,
    &GLEW_ARB_texture_compression_rgtc,
    &GLEW_ARB_texture_cube_map,
    &GLEW_ARB_texture_env_add,
    &GLEW_ARB_texture_env_combine,
    &GLEW_ARB_texture_env_crossbar,
    &GLEW_ARB_texture_env_dot3,
    &GLEW_ARB_texture_float,
    &GLEW_ARB_texture_mirrored_repeat,
    &GLEW_ARB_texture_non_power_of_two,
    &GLEW_ARB_texture_rectangle,
    &GLEW_ARB_texture_rg,
    &GLEW_ARB_transpose_matrix,
    &GLEW_ARB_vertex_array_object,
    &GLEW_ARB_vertex_blend,
    &GLEW_ARB_vertex_buffer_object,
    &GLEW_ARB_vertex_program,
    &GLEW_ARB_vertex_shader,
    &GLEW_ARB_window_pos,
    &GLEW_ATIX_point_sprites,
    &GLEW_ATIX_texture_env_combine3,
    &GLEW_ATIX_texture_env_route,
    &GLEW_ATIX_vertex_shader_output_point_size,
    &GLEW_ATI_draw_buffers,
    &GLEW_ATI_element_array,
    &GLEW_ATI_envmap_bumpmap,
    &GLEW_ATI_fragment_shader,
    &GLEW_ATI_map_object_buffer,
    &GLEW_ATI_pn_triangles,
    &GLEW_ATI_separate_stencil,
    &GLEW_ATI_shader_texture_lod,
    &GLEW_ATI_text_fragment_shader,
    &GLEW_ATI_texture_compression_3dc,
    &GLEW_ATI_texture_env_combine3,
    &GLEW_ATI_texture_float,
    &GLEW_ATI_texture_mirror_once,
    &GLEW_ATI_vertex_array_object,
    &GLEW_ATI_vertex_attrib_array_object,
    &GLEW_ATI_vertex_streams,
    &GLEW_EXT_422_pixels,
    &GLEW_EXT_Cg_shader,
    &GLEW_EXT_abgr,
    &GLEW_EXT_bgra,
    &GLEW_EXT_bindable_uniform,
    &GLEW_EXT_blend_color,
    &GLEW_EXT_blend_equation_separate,
    &GLEW_EXT_blend_func_separate,
    &GLEW_EXT_blend_logic_op,
    &GLEW_EXT_blend_minmax,
    &GLEW_EXT_blend_subtract,
    &GLEW_EXT_clip_volume_hint,
    &GLEW_EXT_cmyka,
    &GLEW_EXT_color_subtable,
    &GLEW_EXT_compiled_vertex_array,
    &GLEW_EXT_convolution,
    &GLEW_EXT_coordinate_frame,
    &GLEW_EXT_copy_texture,
    &GLEW_EXT_cull_vertex,
    &GLEW_EXT_depth_bounds_test,
    &GLEW_EXT_direct_state_access,
    &GLEW_EXT_draw_buffers2,
    &GLEW_EXT_draw_instanced,
    &GLEW_EXT_draw_range_elements,
    &GLEW_EXT_fog_coord,
    &GLEW_EXT_fragment_lighting,
    &GLEW_EXT_framebuffer_blit,
    &GLEW_EXT_framebuffer_multisample,
    &GLEW_EXT_framebuffer_object,
    &GLEW_EXT_framebuffer_sRGB,
    &GLEW_EXT_geometry_shader4,
    &GLEW_EXT_gpu_program_parameters,
    &GLEW_EXT_gpu_shader4,
    &GLEW_EXT_histogram,
    &GLEW_EXT_index_array_formats,
    &GLEW_EXT_index_func,
    &GLEW_EXT_index_material,
    &GLEW_EXT_index_texture,
    &GLEW_EXT_light_texture,
    &GLEW_EXT_misc_attribute,
    &GLEW_EXT_multi_draw_arrays,
    &GLEW_EXT_multisample,
    &GLEW_EXT_packed_depth_stencil,
    &GLEW_EXT_packed_float,
    &GLEW_EXT_packed_pixels,
    &GLEW_EXT_paletted_texture,
    &GLEW_EXT_pixel_buffer_object,
    &GLEW_EXT_pixel_transform,
    &GLEW_EXT_pixel_transform_color_table,
    &GLEW_EXT_point_parameters,
    &GLEW_EXT_polygon_offset,
    &GLEW_EXT_rescale_normal,
    &GLEW_EXT_scene_marker,
    &GLEW_EXT_secondary_color,
    &GLEW_EXT_separate_specular_color,
    &GLEW_EXT_shadow_funcs,
    &GLEW_EXT_shared_texture_palette,
    &GLEW_EXT_stencil_clear_tag,
    &GLEW_EXT_stencil_two_side,
    &GLEW_EXT_stencil_wrap,
    &GLEW_EXT_subtexture,
    &GLEW_EXT_texture,
    &GLEW_EXT_texture3D,
    &GLEW_EXT_texture_array,
    &GLEW_EXT_texture_buffer_object,
    &GLEW_EXT_texture_compression_dxt1,
    &GLEW_EXT_texture_compression_latc,
    &GLEW_EXT_texture_compression_rgtc,
    &GLEW_EXT_texture_compression_s3tc,
    &GLEW_EXT_texture_cube_map,
    &GLEW_EXT_texture_edge_clamp,
    &GLEW_EXT_texture_env,
    &GLEW_EXT_texture_env_add,
    &GLEW_EXT_texture_env_combine,
    &GLEW_EXT_texture_env_dot3,
    &GLEW_EXT_texture_filter_anisotropic,
    &GLEW_EXT_texture_integer,
    &GLEW_EXT_texture_lod_bias,
    &GLEW_EXT_texture_mirror_clamp,
    &GLEW_EXT_texture_object,
    &GLEW_EXT_texture_perturb_normal,
    &GLEW_EXT_texture_rectangle,
    &GLEW_EXT_texture_sRGB,
    &GLEW_EXT_texture_shared_exponent,
    &GLEW_EXT_texture_swizzle,
    &GLEW_EXT_timer_query,
    &GLEW_EXT_transform_feedback,
    &GLEW_EXT_vertex_array,
    &GLEW_EXT_vertex_array_bgra,
    &GLEW_EXT_vertex_shader,
    &GLEW_EXT_vertex_weighting,
    &GLEW_GREMEDY_frame_terminator,
    &GLEW_GREMEDY_string_marker,
    &GLEW_HP_convolution_border_modes,
    &GLEW_HP_image_transform,
    &GLEW_HP_occlusion_test,
    &GLEW_HP_texture_lighting,
    &GLEW_IBM_cull_vertex,
    &GLEW_IBM_multimode_draw_arrays,
    &GLEW_IBM_rasterpos_clip,
    &GLEW_IBM_static_data,
    &GLEW_IBM_texture_mirrored_repeat,
    &GLEW_IBM_vertex_array_lists,
    &GLEW_INGR_color_clamp,
    &GLEW_INGR_interlace_read,
    &GLEW_INTEL_parallel_arrays,
    &GLEW_INTEL_texture_scissor,
    &GLEW_KTX_buffer_region,
    &GLEW_MESAX_texture_stack,
    &GLEW_MESA_pack_invert,
    &GLEW_MESA_resize_buffers,
    &GLEW_MESA_window_pos,
    &GLEW_MESA_ycbcr_texture,
    &GLEW_NV_blend_square,
    &GLEW_NV_conditional_render,
    &GLEW_NV_copy_depth_to_color,
    &GLEW_NV_depth_buffer_float,
    &GLEW_NV_depth_clamp,
    &GLEW_NV_depth_range_unclamped,
    &GLEW_NV_evaluators,
    &GLEW_NV_explicit_multisample,
    &GLEW_NV_fence,
    &GLEW_NV_float_buffer,
    &GLEW_NV_fog_distance,
    &GLEW_NV_fragment_program,
    &GLEW_NV_fragment_program2,
    &GLEW_NV_fragment_program4,
    &GLEW_NV_fragment_program_option,
    &GLEW_NV_framebuffer_multisample_coverage,
    &GLEW_NV_geometry_program4,
    &GLEW_NV_geometry_shader4,
    &GLEW_NV_gpu_program4,
    &GLEW_NV_half_float,
    &GLEW_NV_light_max_exponent,
    &GLEW_NV_multisample_filter_hint,
    &GLEW_NV_occlusion_query,
    &GLEW_NV_packed_depth_stencil,
    &GLEW_NV_parameter_buffer_object,
    &GLEW_NV_pixel_data_range,
    &GLEW_NV_point_sprite,
    &GLEW_NV_present_video,
    &GLEW_NV_primitive_restart,
    &GLEW_NV_register_combiners,
    &GLEW_NV_register_combiners2,
    &GLEW_NV_texgen_emboss,
    &GLEW_NV_texgen_reflection,
    &GLEW_NV_texture_compression_vtc,
    &GLEW_NV_texture_env_combine4,
    &GLEW_NV_texture_expand_normal,
    &GLEW_NV_texture_rectangle,
    &GLEW_NV_texture_shader,
    &GLEW_NV_texture_shader2,
    &GLEW_NV_texture_shader3,
    &GLEW_NV_transform_feedback,
    &GLEW_NV_vertex_array_range,
    &GLEW_NV_vertex_array_range2,
    &GLEW_NV_vertex_program,
    &GLEW_NV_vertex_program1_1,
    &GLEW_NV_vertex_program2,
    &GLEW_NV_vertex_program2_option,
    &GLEW_NV_vertex_program3,
    &GLEW_NV_vertex_program4,
    &GLEW_OES_byte_coordinates,
    &GLEW_OES_compressed_paletted_texture,
    &GLEW_OES_read_format,
    &GLEW_OES_single_precision,
    &GLEW_OML_interlace,
    &GLEW_OML_resample,
    &GLEW_OML_subsample,
    &GLEW_PGI_misc_hints,
    &GLEW_PGI_vertex_hints,
    &GLEW_REND_screen_coordinates,
    &GLEW_S3_s3tc,
    &GLEW_SGIS_color_range,
    &GLEW_SGIS_detail_texture,
    &GLEW_SGIS_fog_function,
    &GLEW_SGIS_generate_mipmap,
    &GLEW_SGIS_multisample,
    &GLEW_SGIS_pixel_texture,
    &GLEW_SGIS_point_line_texgen,
    &GLEW_SGIS_sharpen_texture,
    &GLEW_SGIS_texture4D,
    &GLEW_SGIS_texture_border_clamp,
    &GLEW_SGIS_texture_edge_clamp,
    &GLEW_SGIS_texture_filter4,
    &GLEW_SGIS_texture_lod,
    &GLEW_SGIS_texture_select,
    &GLEW_SGIX_async,
    &GLEW_SGIX_async_histogram,
    &GLEW_SGIX_async_pixel,
    &GLEW_SGIX_blend_alpha_minmax,
    &GLEW_SGIX_clipmap,
    &GLEW_SGIX_convolution_accuracy,
    &GLEW_SGIX_depth_texture,
    &GLEW_SGIX_flush_raster,
    &GLEW_SGIX_fog_offset,
    &GLEW_SGIX_fog_texture,
    &GLEW_SGIX_fragment_specular_lighting,
    &GLEW_SGIX_framezoom,
    &GLEW_SGIX_interlace,
    &GLEW_SGIX_ir_instrument1,
    &GLEW_SGIX_list_priority,
    &GLEW_SGIX_pixel_texture,
    &GLEW_SGIX_pixel_texture_bits,
    &GLEW_SGIX_reference_plane,
    &GLEW_SGIX_resample,
    &GLEW_SGIX_shadow,
    &GLEW_SGIX_shadow_ambient,
    &GLEW_SGIX_sprite,
    &GLEW_SGIX_tag_sample_buffer,
    &GLEW_SGIX_texture_add_env,
    &GLEW_SGIX_texture_coordinate_clamp,
    &GLEW_SGIX_texture_lod_bias,
    &GLEW_SGIX_texture_multi_buffer,
    &GLEW_SGIX_texture_range,
    &GLEW_SGIX_texture_scale_bias,
    &GLEW_SGIX_vertex_preclip,
    &GLEW_SGIX_vertex_preclip_hint,
    &GLEW_SGIX_ycrcb,
    &GLEW_SGI_color_matrix,
    &GLEW_SGI_color_table,
    &GLEW_SGI_texture_color_table,
    &GLEW_SUNX_constant_data,
    &GLEW_SUN_convolution_border_modes,
    &GLEW_SUN_global_alpha,
    &GLEW_SUN_mesh_array,
    &GLEW_SUN_read_video_pixels,
    &GLEW_SUN_slice_accum,
    &GLEW_SUN_triangle_list,
    &GLEW_SUN_vertex,
    &GLEW_WIN_phong_shading,
    &GLEW_WIN_specular_fog,
    &GLEW_WIN_swap_hint};

// GLEW without a GLX display: the entry points were loaded (glewContextInit succeeded first).
constexpr GLenum kGlewNoGlxDisplay = 4;

// The key parts of the statistics' rows, and their kinds: 3 text, 1 integer, 0 flag.
const wchar_t* const s_awszGLStat[QV_GLSTAT_COUNT] = {
    L"STRING_GLVERSION", L"INT_MAX_RECT_TEX_SIZE", L"INT_MAX_TEX_UNITS",     L"INT_MAX_TEX_SIZE",
    L"BOOL_FBO",         L"BOOL_VBO",              L"BOOL_VERTEX_ARRAY_OBJECTS", L"BOOL_TEX_LOD",
    L"BOOL_COLORTABLE",  L"BOOL_FENCE",            L"BOOL_SHADING_LANGUAGE", L"BOOL_TEX_RECTANGLE"};
// Decides which of Get_GLStat's three output pointers a statistic uses.
enum qvGLStatKind : int { QV_GLSTATKIND_FLAG = 0, QV_GLSTATKIND_INTEGER = 1, QV_GLSTATKIND_TEXT = 3 };
// Runs parallel to s_awszGLStat, whose STRING_, INT_ and BOOL_ prefixes show the same kinds. A new
// statistic needs an entry at the same position in both, and in abFlags if it is a flag. An entry
// left off the end would be zero and so count as a flag.
const qvGLStatKind s_eParamValue[QV_GLSTAT_COUNT] = {
    QV_GLSTATKIND_TEXT, QV_GLSTATKIND_INTEGER, QV_GLSTATKIND_INTEGER, QV_GLSTATKIND_INTEGER,
    QV_GLSTATKIND_FLAG, QV_GLSTATKIND_FLAG,    QV_GLSTATKIND_FLAG,    QV_GLSTATKIND_FLAG,
    QV_GLSTATKIND_FLAG, QV_GLSTATKIND_FLAG,    QV_GLSTATKIND_FLAG,    QV_GLSTATKIND_FLAG};

// The start-up report: a line for each of these present.
const struct {
  // Goes to Flag without a range check, so it must be a real table index and never
  // QV_GLEWVARIABLE_COUNT.
  qvGlewVariable eVariable;
  // Logged as it stands when the flag is set; an absent feature leaves no line at all. Versions
  // 1.4 and 3.0 have no entry, so their presence is not reported.
  const wchar_t* wszLine;
} s_aReport[] = {
    {QV_GLEWVARIABLE_ARB_FRAMEBUFFER_OBJECT, L"Yes! ARB_framebuffer_object is supported."},
    {QV_GLEWVARIABLE_ARB_VERTEX_BUFFER_OBJECT, L"Yes! ARB_vertex_buffer_object is supported."},
    {QV_GLEWVARIABLE_ARB_TEXTURE_NON_POWER_OF_TWO, L"Yes! ARB_texture_non_power_of_two is supported."},
    {QV_GLEWVARIABLE_ARB_TEXTURE_RECTANGLE, L"Yes! ARB_texture_rectangle is supported."},
    {QV_GLEWVARIABLE_VERSION_1_1, L"Yes! OpenGL 1.1 is supported!"},
    {QV_GLEWVARIABLE_VERSION_1_2, L"Yes! OpenGL 1.2 is supported!"},
    {QV_GLEWVARIABLE_VERSION_1_3, L"Yes! OpenGL 1.3 is supported!"},
    {QV_GLEWVARIABLE_VERSION_1_5, L"Yes! OpenGL 1.5 is supported!"},
    {QV_GLEWVARIABLE_VERSION_2_0, L"Yes! OpenGL 2.0 is supported!"},
    {QV_GLEWVARIABLE_VERSION_2_1, L"Yes! OpenGL 2.1 is supported!"},
};

// Reads through the stored address at each call and so sees what glewInit wrote, although the
// table was filled earlier. It checks neither the range nor the initialisation; both are up to the
// caller.
bool Flag(qvGlewVariable eVariable) { return *s_apbGlewFlags[eVariable] != GL_FALSE; }

}  // namespace

// ---- Initialisation -----------------------------------------------------------------------------

bool QvGLEW::GlewInit() {
  // Only success is remembered. After a failure the next call tries again, which lets a call made
  // too early be followed by a good one once a context exists.
  if (s_bGlewInitialized) return true;
  // Must come before glewInit, which reads it. It makes GLEW try to load the entry points of
  // extensions that the driver does not list in its extension string.
  glewExperimental = GL_TRUE;
  // Needs a current GL context, since GLEW asks the driver for its version and extensions here.
  const GLenum eError = glewInit();
  // A missing GLX display counts as success because the GL entry points are already loaded by
  // then; only the window-system part is lacking.
  if (eError != GLEW_OK && eError != kGlewNoGlxDisplay) {
    // GLEW returns its message as unsigned bytes, hence the cast before decoding.
    QvSystemLog::Error(L"Error: " + QvUtf8::Decode(reinterpret_cast<const char*>(glewGetErrorString(eError))));
    // s_bGlewInitialized stays false, so the next extension query comes back here and logs the
    // error again if it persists.
    return false;
  }
  s_bGlewInitialized = true;
  // Runs once per process, as the early return above keeps later calls away from the report. The
  // version is empty if the driver returns none.
  QvSystemLog::Info(L"OpenGL Version = " + Get_wszOpenGLVersion());
  // Lines appear in table order, extensions before versions. Flag can be used directly because
  // initialisation has just succeeded.
  for (const auto& line : s_aReport)
    if (Flag(line.eVariable)) QvSystemLog::Info(line.wszLine);
  return true;
}

// ---- Versions and extensions --------------------------------------------------------------------

bool QvGLEW::Get_bGlewVariable(qvGlewVariable eVariable) {
  // Comes first because Flag would read outside the table. An unknown value counts as absent and
  // does not start GLEW.
  if (eVariable < 0 || eVariable >= QV_GLEWVARIABLE_COUNT) return false;
  // Saves callers from having to call GlewInit first. The result is not examined: after a failure
  // the lookup below still runs and reads whatever GLEW's flag holds, which is false if nothing
  // has set it.
  if (!s_bGlewInitialized) GlewInit();
  return Flag(eVariable);
}

std::wstring QvGLEW::Get_wszOpenGLVersion() {
  // Returns null when GL reports an error. The text belongs to GL and must not be freed; the
  // caller receives a decoded copy.
  const GLubyte* pVersion = glGetString(GL_VERSION);
  // An empty string stands for "no version available", so callers need no null check.
  return pVersion ? QvUtf8::Decode(reinterpret_cast<const char*>(pVersion)) : std::wstring();
}

// Asks the driver anew at each call; nothing is cached.
double QvGLEW::Get_fOpenGLVersion() { return Get_fVersionNumber(Get_wszOpenGLVersion()); }

double QvGLEW::Get_fVersionNumber(const std::wstring& wszVersion) {
  // A driver's text that begins with no number is no version we can compare: it counts as none.
  try {
    // Only BadConversion is turned into a number below; any other exception reaches the caller.
    return QvStringConvert::StringToDouble(wszVersion);
  } catch (const BadConversion&) {
    // Zero lies below every real version, so a test such as "at least 1.2" fails for text that
    // cannot be read.
    return 0.0;
  }
}

// ---- Statistics ---------------------------------------------------------------------------------

bool QvGLEW::Get_GLStat(qvGLStat eStat, std::wstring* pwszText, int* piValue, bool* pbFlag) {
  // All the values are gathered before eStat is looked at, so each call costs the full set of GL
  // queries. The zeros matter: a failing glGetIntegerv leaves its target untouched, and 0 is then
  // what gets reported.
  GLint iMaxTexUnits = 0, iMaxTexSize = 0, iMaxRectTexSize = 0;
  // Counts the fixed-function texture units, not the image units that shaders can use. A core
  // profile context no longer knows this name, and the count then stays 0.
  glGetIntegerv(GL_MAX_TEXTURE_UNITS, &iMaxTexUnits);
  // Can run before GLEW is initialised, since glGetIntegerv is a basic GL function that GLEW does
  // not have to load.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &iMaxTexSize);
  // Stands for the APPLE extension alone; ARB_vertex_array_object does not turn it on. This may
  // also be the call that initialises GLEW.
  const bool bVertexArrayObjects = Get_bGlewVariable(QV_GLEWVARIABLE_APPLE_VERTEX_ARRAY_OBJECT);
  // Again the APPLE extension only; NV_fence has its own flag and is not consulted.
  const bool bFence = Get_bGlewVariable(QV_GLEWVARIABLE_APPLE_FENCE);
  const bool bShadingLanguage = Get_bGlewVariable(QV_GLEWVARIABLE_ARB_SHADING_LANGUAGE_100);
  // Either extension is enough, because colour tables are also part of the ARB imaging subset.
  const bool bColorTable =
      Get_bGlewVariable(QV_GLEWVARIABLE_SGI_COLOR_TABLE) || Get_bGlewVariable(QV_GLEWVARIABLE_ARB_IMAGING);
  // Texture level-of-detail control became core in OpenGL 1.2, so the version can stand in for the
  // extension. The cast to float is needed: as a double, 1.2 is slightly smaller than 1.2f, and a
  // driver at exactly 1.2 would fail the comparison. The version is fetched only when the
  // extension is absent.
  const bool bTexLod = Get_bGlewVariable(QV_GLEWVARIABLE_SGIS_TEXTURE_LOD) ||
                       static_cast<float>(Get_fOpenGLVersion()) >= 1.2f;
  // Asks for the ARB form; a driver with only EXT_framebuffer_object gives false.
  const bool bFBO = Get_bGlewVariable(QV_GLEWVARIABLE_ARB_FRAMEBUFFER_OBJECT);
  const bool bVBO = Get_bGlewVariable(QV_GLEWVARIABLE_ARB_VERTEX_BUFFER_OBJECT);
  const bool bTexRectangle = Get_bGlewVariable(QV_GLEWVARIABLE_EXT_TEXTURE_RECTANGLE);
  // The query name is valid only with rectangle textures; without them it would raise a GL error.
  // The size is then reported as 0.
  if (bTexRectangle) glGetIntegerv(GL_MAX_RECTANGLE_TEXTURE_SIZE_EXT, &iMaxRectTexSize);
  // Guards the table lookups that follow. The GL queries above have already run by this point,
  // even for an unknown statistic.
  if (eStat < 0 || eStat >= QV_GLSTAT_COUNT) return false;
  // The kind alone decides which pointer must be given. The other two are neither read nor written
  // and may be null.
  switch (s_eParamValue[eStat]) {
    case QV_GLSTATKIND_TEXT:
      // A null pointer for the needed kind makes the call fail instead of being written through.
      if (!pwszText) return false;
      *pwszText = Get_wszOpenGLVersion();
      return true;
    case QV_GLSTATKIND_INTEGER:
      // The last branch of the choice below serves INT_MAX_TEX_SIZE by elimination. A further
      // integer statistic would get that value too until it has a branch of its own.
      if (!piValue) return false;
      *piValue = eStat == QV_GLSTAT_INT_MAX_RECT_TEX_SIZE ? iMaxRectTexSize
                 : eStat == QV_GLSTAT_INT_MAX_TEX_UNITS   ? iMaxTexUnits
                                                          : iMaxTexSize;
      // True means that a value was delivered, not that the feature exists: the rectangle size can
      // be 0 here.
      return true;
    case QV_GLSTATKIND_FLAG:
      // Flags are handled after the switch, where they share one table.
      break;
  }
  if (!pbFlag) return false;
  // Indexed by the statistic itself, so the first four places are fillers for the text and integer
  // rows. BOOL_FENCE, for example, is row 9 and picks bFence. The order must match s_awszGLStat.
  const bool abFlags[QV_GLSTAT_COUNT] = {false, false, false, false, bFBO, bVBO, bVertexArrayObjects,
                                         bTexLod, bColorTable, bFence, bShadingLanguage, bTexRectangle};
  *pbFlag = abFlags[eStat];
  // Returned for an absent feature as well; the answer is in *pbFlag.
  return true;
}

std::wstring QvGLEW::Get_wszGLStat(qvGLStat eStat) {
  // An unknown statistic gives empty text and causes no GL calls, unlike Get_GLStat.
  if (eStat < 0 || eStat >= QV_GLSTAT_COUNT) return {};
  std::wstring wszText = L"Error";
  int iValue = 0;
  bool bFlag = false;
  // Uses the same kind table as Get_GLStat, so the one pointer passed in each case is the one that
  // method requires.
  switch (s_eParamValue[eStat]) {
    case QV_GLSTATKIND_TEXT:
      return Get_GLStat(eStat, &wszText, nullptr, nullptr) ? wszText : std::wstring();
    case QV_GLSTATKIND_INTEGER:
      // Plain decimal digits: a maximum size of 16384 becomes "16384".
      return Get_GLStat(eStat, nullptr, &iValue, nullptr) ? std::to_wstring(iValue) : std::wstring();
    case QV_GLSTATKIND_FLAG:
      break;
  }
  // "No" is a real answer about the driver, while empty text means that there was no answer.
  return Get_GLStat(eStat, nullptr, nullptr, &bFlag) ? std::wstring(bFlag ? L"Yes" : L"No") : std::wstring();
}

// Returns a pointer to a string literal, which stays valid for the whole run and must not be
// freed. An unknown statistic gives an empty string rather than null, so the result can be used
// without a check.
const wchar_t* QvGLEW::Get_wszGLStatName(qvGLStat eStat) {
  return eStat < 0 || eStat >= QV_GLSTAT_COUNT ? L"" : s_awszGLStat[eStat];
}
