// The options that Qt reads from the command line by itself: those of QCoreApplication,
// QGuiApplication and QApplication, and those of the X11 platform plugin. The program passes
// them on, so that a session manager's "-session" or a user's "-platform" reaches Qt.
#include <array>

#include "kit/widgets/peer.h"

namespace kit {

namespace {

// The second field says where an option's value stands, so that the value is not mistaken for an
// argument of the program. With Next it is the following argument: "-platform offscreen" takes up
// two. With Either, as for style, Qt accepts both "-style Fusion" and "-style=Fusion". With None
// the argument after the option is a separate one, and the placeholder for a value is empty. Names
// stand without their leading dash. The array's length is deduced from the rows, so a new option
// needs only its own row.
constexpr std::array kQtOptions = {
    ToolkitOption{"platform", OptionValue::Next, "NAME[:OPTIONS]",
                  "the platform plugin: xcb, wayland, offscreen, ..."},
    ToolkitOption{"platformpluginpath", OptionValue::Next, "PATH",
                  "a directory to load platform plugins from"},
    ToolkitOption{"platformtheme", OptionValue::Next, "NAME", "the platform theme"},
    ToolkitOption{"plugin", OptionValue::Next, "NAME", "a generic plugin to load, as for input"},
    ToolkitOption{"qwindowgeometry", OptionValue::Next, "GEOMETRY",
                  "the window's size and place, as 480x353+0+0"},
    ToolkitOption{"geometry", OptionValue::Next, "GEOMETRY", "the same, on X11"},
    ToolkitOption{"qwindowtitle", OptionValue::Next, "TITLE", "the window's title"},
    ToolkitOption{"title", OptionValue::Next, "TITLE", "the same, on X11"},
    ToolkitOption{"qwindowicon", OptionValue::Next, "ICON", "the window's icon"},
    ToolkitOption{"icon", OptionValue::Next, "ICON", "the same, on X11"},
    ToolkitOption{"reverse", OptionValue::None, "", "lay the window out from right to left"},
    ToolkitOption{"session", OptionValue::Next, "ID",
                  "the session to restore, from the session manager"},
    ToolkitOption{"style", OptionValue::Either, "STYLE", "the widget style, as Fusion"},
    ToolkitOption{"stylesheet", OptionValue::Either, "FILE", "a style sheet for the widgets"},
    ToolkitOption{"widgetcount", OptionValue::None, "",
                  "count the widgets left at the end, for debugging"},
    ToolkitOption{"testability", OptionValue::None, "", "load Qt's testability library"},
    ToolkitOption{"qmljsdebugger", OptionValue::Either, "SETTINGS",
                  "the settings of Qt's script debugger"},
    ToolkitOption{"display", OptionValue::Next, "DISPLAY", "the X11 display, in place of $DISPLAY"},
    ToolkitOption{"name", OptionValue::Next, "NAME", "the X11 resource name"},
    ToolkitOption{"visual", OptionValue::Next, "ID", "the X11 visual"},
    ToolkitOption{"nograb", OptionValue::None, "", "never grab the mouse or keyboard, on X11"},
    ToolkitOption{"dograb", OptionValue::None, "", "grab them even under a debugger, on X11"},
};

}  // namespace

// The table is constant and outlives every call, so the result stays valid even if the list type
// only refers to the rows instead of holding them.
ToolkitOptionList ToolkitOptions() {
  return kQtOptions;
}

}  // namespace kit
