// Dialog templates of the coordinate-system tools in this folder: the parameter view with its four pages
// and the map conversion tool. A program registers them once at start.
#pragma once

void RegisterParamToolDialogs();
