#include "label.h"

#include "form.h"

namespace kit {

TLabel::TLabel(TControl* parent, const ControlSettings& settings)
    : TControl(parent, ControlKind::Label, settings),
      toldCaption_(settings.Caption),
      captionPace_([this] {
        // A label announced meanwhile has told its newest text already.
        if (toldCaption_ != Caption()) Tell();
      }) {}

void TLabel::SetAnnounced(bool announced) {
  if (announced == announced_) return;
  announced_ = announced;
  Notify(Aspect::Announced);
  if (!announced_) return;
  // Its text is heard from now on, this one first.
  Tell();
  Form().Announce(Caption());
}

void TLabel::CaptionChanged() {
  if (!announced_) return captionPace_.Changed();
  Tell();
  Form().Announce(Caption());
}

void TLabel::Tell() {
  toldCaption_ = Caption();
  Notify(Aspect::Told);
}

}  // namespace kit
