/*
 * Tells the peer of a label's new caption: through captionPace_ while the label is not announced,
 * at once and with an announcement while it is.
 */
#include "label.h"

#include "form.h"

namespace kit {

TLabel::TLabel(TControl* parent, const ControlSettings& settings)
    : TControl(parent, ControlKind::Label, settings),
      toldCaption_(settings.Caption),
      captionPace_([this] { Tell(); }) {}

void TLabel::SetAnnounced(bool announced) {
  if (announced == announced_) return;
  announced_ = announced;
  Notify(Aspect::Announced);
  // Turning it on announces the caption already there.
  if (announced_) Form().Announce(Caption());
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
