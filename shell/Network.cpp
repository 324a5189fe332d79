#include "shell/Network.h"

CNetworkBase::CNetworkBase() {
    for (int i = 0; i < 2; ++i) bindings[i].input = &networkInputs[i];
}

void CNetworkBase::AttachLocalPlayer(CInputManager* input, InputBinding* profileBinding) {
    localInput = input;
    keySource = profileBinding;
    for (int i = 0; i < 2; ++i) bindings[i].input = &networkInputs[i];
    ResetSession();
}
