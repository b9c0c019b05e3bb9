#include "console/console.h"

int main() {
  console::Start("trussreport");
  console::Finish(0);
}
