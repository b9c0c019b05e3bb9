/*
 * Writes the opening of an SVG picture in one stream write: the declaration, the root element with
 * its page size and any extra attributes, the title and description, and a white rectangle
 * covering the page.
 */
#include "draw/picture_document.h"

namespace draw {

void WriteDocumentStart(SvgStream& out, double pageWidth, double pageHeight, std::string_view projectName,
                        std::string_view description, std::string_view rootAttributes) {
  const PageNumber width{pageWidth};
  const PageNumber height{pageHeight};
  // Only the project name is escaped; `description` and `rootAttributes` go in verbatim and must
  // already be valid XML. The same width and height serve as size and viewBox, so one page unit is
  // one user unit.
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
      << width << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height
      << "\" font-family=\"sans-serif\"" << rootAttributes << ">\n<title>Progetto : " << XmlEscaped{projectName}
      << "</title>\n<desc>" << description << "</desc>\n<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\""
      << height << "\" fill=\"#ffffff\"/>\n";
}

}  // namespace draw
