#pragma once

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace mirabont {

/// How a test's JPEG is made: its size, its colour space, and each sample of each row.
struct JpegSpec {
  int width = 16;
  int height = 8;
  J_COLOR_SPACE space = JCS_RGB;
  int components = 3;
  int quality = 95;
  bool progressive = false;
  /// Sample `k` of the pixel at (x, y).
  std::function<JSAMPLE(int x, int y, int k)> sample = [](int, int, int) { return JSAMPLE{0}; };
};

/// The file, every component at full resolution. Header-only, since the tests that use it link
/// the JPEG library in different ways.
inline std::string jpegFile(const JpegSpec& spec) {
  jpeg_compress_struct c;
  jpeg_error_mgr errors;
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &bytes, &size);
  c.image_width = static_cast<JDIMENSION>(spec.width);
  c.image_height = static_cast<JDIMENSION>(spec.height);
  c.input_components = spec.components;
  c.in_color_space = spec.space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, spec.quality, TRUE);
  if (spec.progressive) jpeg_simple_progression(&c);
  for (int i = 0; i < c.num_components; ++i)
    c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(spec.width * spec.components));
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      for (int k = 0; k < spec.components; ++k)
        row[static_cast<std::size_t>(x * spec.components + k)] = spec.sample(x, y, k);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  std::string file(reinterpret_cast<char*>(bytes), size);
  std::free(bytes);
  jpeg_destroy_compress(&c);
  return file;
}

}  // namespace mirabont
