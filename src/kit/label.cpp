#include "label.h"

#include "form.h"

namespace kit {

void TLabel::SetAnnounced(bool announced) {
  if (announced == announced_) return;
  announced_ = announced;
  Notify(Aspect::Announced);
  if (announced_) Form().Announce(Caption());
}

void TLabel::CaptionChanged() {
  if (announced_) Form().Announce(Caption());
}

}  // namespace kit
