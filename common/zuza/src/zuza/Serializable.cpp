/*
 * Lets a class without its own save and load write an empty block and read one without keeping
 * anything.
 */
#include "zuza/Serializable.h"

#include "zuza/FileBlockParser.h"

#include <ostream>

namespace ZUZA {

std::ostream& indent(std::ostream& out, int level) {
  for (int i = 0; i < level; ++i) out << "    ";
  return out;
}

void Serializable::save(std::ostream& out, int i) const {
  indent(out, i) << "{\n";
  indent(out, i) << "}\n";
}

void Serializable::load(std::istream& in, SerializableLoadInfo& info) {
  // No handlers are added, so the object stays unchanged.
  FileBlockParser parser;
  parser.parse(in, info);
}

}  // namespace ZUZA
