// Keeps the mixer and the host's device, and turns the in-game changes into sounds.
#include "game/shell/sound_cues.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/saved_files.h"
#include "kit/log.h"
#include "platform/host/audio_out.h"
#include "sound/mixer.h"

namespace {

// All of the sound's state lives in the one instance below. The bank and the mixer are made once
// and survive StopSound, and deviceOpen decides whether any command reaches the mixer.
struct SoundState {
    std::unique_ptr<SoundBank> bank;
    std::unique_ptr<Mixer> mixer;
    bool deviceOpen = false;
    bool on = true;
    // This run's volume, 0..100: StartSound takes the command line's value when there is one, else
    // the saved one.
    int volume = SoundSettings{}.volume;
    // The volume sound.cfg keeps: a --volume of this run is not written back.
    int keptVolume = SoundSettings{}.volume;
    // Set by SetSoundCommandLine, which has to run before StartSound for these to count.
    bool mutedByCommandLine = false;
    std::optional<int> commandLineVolume;
    // ToggleSound sets these; SoundNote clears noteShown once the note has run out.
    bool noteShown = false;
    std::uint32_t noteStart = 0;
    // The goal column of the player's last send, and the vanish chain's step since it.
    std::int32_t sentGoal = 0;
    int chain = 0;
};
SoundState sound;

// The device callback, given the mixer as its context by StartSound; it fills frames of
// interleaved samples.
void Pull(void* context, float* interleaved, std::size_t frames) {
    static_cast<Mixer*>(context)->Render(interleaved, frames);
}

// Commands are dropped while no device is open, so cues before StartSound or after a lost device
// are silent.
void Post(const SoundCommand& command) {
    if (sound.deviceOpen) {
        sound.mixer->Post(command);
    }
}

// Muted is sent as 1.0 when the switch is off; the volume 0..100 becomes 0..1, for example 75
// gives 0.75.
void PostSettings() {
    Post({SoundCommand::Kind::SetMuted, SoundId::MenuClick, 0, sound.on ? 0.0F : 1.0F});
    Post({SoundCommand::Kind::SetVolume, SoundId::MenuClick, 0,
          static_cast<float>(sound.volume) / 100.0F});
}

// Said once per run, in the log, which also writes it to standard error.
void SaySilent(const char* reason) {
    // Only the first reason of the run reaches the log; a later one, such as a lost device after a
    // failed open, is dropped.
    static bool said = false;
    if (said) {
        return;
    }
    said = true;
    char text[256];
    std::snprintf(text, sizeof text, "Plonka! 2k1: %s; the game plays without sound.\n", reason);
    LogWrite(text);
}

} // namespace

void SetSoundCommandLine(bool mute, std::optional<int> volume) {
    sound.mutedByCommandLine = mute;
    sound.commandLineVolume = volume;
}

// A second call while the device is open does not read sound.cfg again.
void StartSound() {
    if (sound.deviceOpen) {
        return;
    }
    const SoundSettings saved = ReadSoundFile();
    // Either a saved off or --mute turns the sound off for this run.
    sound.on = saved.on && !sound.mutedByCommandLine;
    sound.keptVolume = saved.volume;
    // --volume 150 gives 100; without --volume and with a saved 40, the volume is 40.
    sound.volume = std::clamp(sound.commandLineVolume.value_or(saved.volume), 0, 100);
    // After StopSound the existing bank and mixer are reused when the device is opened again.
    if (!sound.bank) {
        sound.bank = std::make_unique<SoundBank>();
        sound.mixer = std::make_unique<Mixer>(*sound.bank);
    }
    const char* reason = "";
    sound.deviceOpen = OpenAudioOut(&Pull, sound.mixer.get(), reason);
    if (!sound.deviceOpen) {
        char text[200];
        std::snprintf(text, sizeof text, "no sound device (%s)", reason);
        SaySilent(text);
        return;
    }
    // Post dropped everything before deviceOpen was set, so the switch and volume are sent now.
    PostSettings();
}

void StopSound() {
    if (sound.deviceOpen) {
        CloseAudioOut();
        sound.deviceOpen = false;
    }
}

void SoundWindowActive(bool active) {
    if (sound.deviceOpen) {
        PauseAudioOut(!active);
    }
}

// Called once per frame. A lost device is closed and reported once, and after that every Post is
// dropped.
void CheckSoundDevice() {
    if (sound.deviceOpen && AudioOutLost()) {
        StopSound();
        SaySilent("the sound device was lost");
    }
}

bool SoundOn() {
    return sound.on;
}

// Sets the switch for this run only; ToggleSound is what writes it to sound.cfg.
void SetSoundOn(bool on) {
    sound.on = on;
    PostSettings();
}

int SoundVolume() {
    return sound.volume;
}

void ToggleSound(std::uint32_t now) {
    SetSoundOn(!sound.on);
    // Writes keptVolume, so a run with --volume 20 leaves the file's volume as it was.
    WriteSoundFile({sound.keptVolume, sound.on});
    sound.noteShown = true;
    sound.noteStart = now;
}

const char* SoundNote(std::uint32_t now) {
    constexpr std::uint32_t kNoteMilliseconds = 1500;
    // The unsigned subtraction stays right across a tick wrap. With a start of 1000, a now of 2499
    // still shows the note and 2500 hides it for good.
    if (!sound.noteShown || now - sound.noteStart >= kNoteMilliseconds) {
        sound.noteShown = false;
        return nullptr;
    }
    return sound.on ? "SOUND ON" : "SOUND OFF";
}

void PlayCue(SoundId id, float pan, int variant) {
    // The variant is clamped to fit a byte, so any chain step past 255 plays variant 255.
    Post({SoundCommand::Kind::Play, id, static_cast<std::uint8_t>(std::clamp(variant, 0, 255)),
          pan});
}

float ColumnPan(std::int32_t column) {
    // Columns outside 1..kPlayfieldSize are clamped. Column 1 gives -0.7, kPlayfieldSize gives
    // +0.7, and the pan is never fully left or right.
    const std::int32_t clamped = std::clamp<std::int32_t>(column, 1, kPlayfieldSize);
    return 0.7F * (2.0F * static_cast<float>(clamped - 1) / (kPlayfieldSize - 1) - 1.0F);
}

float PicturePan(std::int32_t x) {
    // x 0 gives -0.7, 1023 gives +0.7, and 512 gives about 0.0007.
    return 0.7F *
           (2.0F * static_cast<float>(std::clamp<std::int32_t>(x, 0, 1023)) / 1023.0F - 1.0F);
}

// Has to be taken before the puzzle's frame runs; PuzzleCues compares this snapshot with the state
// after it.
PuzzleCueState PuzzleCueBefore() {
    return {puzzlePhase,  puzzleSelection, selectedRow,
            mouseButtons, board.moves,     static_cast<int>(CurrentHintState())};
}

void PuzzleCues(const PuzzleCueState& before) {
    const std::int32_t phase = puzzlePhase;
    // A click is a release: some button was held before the frame and none is held after it.
    const bool clicked = before.buttons != 0 && mouseButtons == 0;
    if (before.phase == PhasePick && clicked) {
        // A right button alone (buttons exactly 2) means undo, whatever is selected.
        if (before.buttons == 2 || before.selection == ButtonUndo) {
            PlayCue(SoundId::Undo);
        } else if (before.selection == ButtonRestart) {
            PlayCue(SoundId::Restart);
        } else if (before.selection == ButtonMenu) {
            PlayCue(SoundId::MenuClick);
        }
    }
    // Only one of these phase changes can sound per frame.
    if (before.phase == PhasePick && phase == PhaseCarry) {
        PlayCue(SoundId::PickUp, ColumnPan(puzzleSelection));
    } else if (before.phase == PhaseCarry && phase == PhasePick) {
        PlayCue(SoundId::PutBack, ColumnPan(before.selection));
    } else if (before.phase == PhaseCarry && phase == PhaseMove) {
        PlayCue(SoundId::Send, ColumnPan(puzzleSelection));
        // The goal is read from the mouse at the send, and the chain restarts so the first vanish
        // plays variant 0.
        sound.sentGoal = GoalColumnAt(mouseX);
        sound.chain = 0;
    } else if (before.phase == PhaseMove && phase != PhaseMove) {
        // The piece came to rest at (puzzleSelection, selectedRow).
        const std::uint8_t piece = static_cast<std::uint8_t>(movingStone);
        const float pan = ColumnPan(puzzleSelection);
        PlayCue(piece == CellBlock ? SoundId::LandBlock : SoundId::LandStone, pan);
        // The glue sound plays only on the player's own move, when the piece rests outside its
        // goal column on top of glue.
        if (playerMove == 1 && sound.sentGoal != puzzleSelection &&
            board.CellAt(puzzleSelection, selectedRow + 1) == CellGlue) {
            PlayCue(SoundId::Glue, pan);
        }
    }
    // This chain is separate from the one above, so a landing and a vanish can sound in the same
    // frame. Each vanish after a send raises the variant by one: 0, 1, 2 and so on.
    if (phase == PhaseDelete && before.phase != PhaseDelete) {
        PlayCue(SoundId::Vanish, ColumnPan(MatchCellColumn(0)), sound.chain++);
    } else if (phase == PhaseBeam && before.phase != PhaseBeam) {
        PlayCue(SoundId::Beam, ColumnPan(targetColumn));
    } else if (phase == PhaseSolved && before.phase != PhaseSolved) {
        PlayCue(SoundId::Solved);
    } else if (phase == PhasePick &&
               (before.phase == PhaseChooseLevel || before.phase == PhaseSolved)) {
        PlayCue(SoundId::NewLevel);
    } else if (phase == PhaseChooseLevel && clicked) {
        PlayCue(SoundId::MenuClick);
    }
    const HintState hint = CurrentHintState();
    // Sounds only when the hint state changed during this frame; any other new state is silent.
    if (static_cast<int>(hint) != before.hint) {
        if (hint == HintState::Shown) {
            PlayCue(SoundId::Hint);
        } else if (hint == HintState::NoWay || hint == HintState::NoTime) {
            PlayCue(SoundId::NoWay);
        } else if (hint == HintState::NoMoves) {
            PlayCue(SoundId::NoMoves);
        }
    }
}
