/*
 * Plays the click source if its handle yields one, logging the call either way, and builds the
 * field table, which holds only trigger, once on first use.
 */
#include "QuillfernLib/Media/Widgets/UIPlaySoundCanvas.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace QuillfernLib::Media {

void UIPlaySoundCanvas::PlaySound() {
    if (auto* source = AudioSourceClick.Get()) source->Play();
    engine::Log::Info("Play sound");
}

const engine::FieldTable& UIPlaySoundCanvas::Fields() const {
    static const auto table =
        engine::FieldTable::Of<UIPlaySoundCanvas>().Add("trigger", &UIPlaySoundCanvas::trigger);
    return table;
}

}  // namespace QuillfernLib::Media
