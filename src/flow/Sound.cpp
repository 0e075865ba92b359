/*
 * Points Instance at the component that woke last until that one is destroyed.
 */
#include "flow/Sound.h"

void Sound::Awake() {
    Instance = this;
}

void Sound::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
