#include "console/console.h"

int main() {
  console::Start("trussprompt");
  console::Finish(0);
}
