// The start of every picture's SVG document: the XML declaration, the root
// element sized to the page, its title ("Progetto : " and the project's
// name), a description of what it shows, and the white background.
// `rootAttributes` go into the root element as they are (empty, or
// starting with a blank).
#pragma once

#include <string_view>

#include "draw/svg_output.h"

namespace draw {

void WriteDocumentStart(SvgStream& out, double pageWidth, double pageHeight, std::string_view projectName,
                        std::string_view description, std::string_view rootAttributes = {});

}  // namespace draw
