// The program's entry: the application, its title, the main window and the message loop.
#include "kit/application.h"
#include "main.h"

int main() {
  kit::TApplication application;
  kit::Application->Initialize();
  kit::Application->SetTitle("Plyweld");
  kit::Application->CreateForm(FormMain);
  kit::Application->Run();
  return 0;
}
