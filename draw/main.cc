// trussdraw: writes an SVG picture of the truss of a trussreport data file,
// with its bar forces, loads and reactions.
#include "draw/draw_driver.h"

int main(int argc, char** argv) { return RunTrussDraw(argc, argv); }
