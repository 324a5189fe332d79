#include "earlier/fighters/Fighters.h"

#include "earlier/battle/CharacterManager.h"
#include "earlier/fighters/ambrel/Ambrel.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "earlier/fighters/drenna/Drenna.h"
#include "earlier/fighters/feldra/Feldra.h"
#include "earlier/fighters/gilvane/Gilvane.h"
#include "earlier/fighters/hovra/Hovra.h"
#include "earlier/fighters/kessin/Kessin.h"
#include "earlier/fighters/lisket/Lisket.h"
#include "earlier/fighters/morvel/Morvel.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "earlier/fighters/pirra/Pirra.h"
#include "earlier/fighters/tovik/Tovik.h"
#include "earlier/fighters/tulva/Tulva.h"
#include "earlier/fighters/vashel/Vashel.h"
#include "earlier/fighters/zimora/Zimora.h"

namespace dorna {

void InstallEarlierFighters() {
    g_characterFactorySeam.construct[kBexlaCharacterId] = CreateBexla;
    g_characterFactorySeam.construct[kTovikCharacterId] = CreateTovik;
    g_characterFactorySeam.construct[kDrennaCharacterId] = CreateDrenna;
    g_characterFactorySeam.construct[kGilvaneCharacterId] = CreateGilvane;
    g_characterFactorySeam.construct[kVashelCharacterId] = CreateVashel;
    g_characterFactorySeam.construct[kZimoraCharacterId] = CreateZimora;
    g_characterFactorySeam.construct[kOxtaraCharacterId] = CreateOxtara;
    g_characterFactorySeam.construct[kAmbrelCharacterId] = CreateAmbrel;
    g_characterFactorySeam.construct[kKessinCharacterId] = CreateKessin;
    g_characterFactorySeam.construct[kFeldraCharacterId] = CreateFeldra;
    g_characterFactorySeam.construct[kLisketCharacterId] = CreateLisket;
    g_characterFactorySeam.construct[kPirraCharacterId] = CreatePirra;
    g_characterFactorySeam.construct[kTulvaCharacterId] = CreateTulva;
    g_characterFactorySeam.construct[kMorvelCharacterId] = CreateMorvel;
    g_characterFactorySeam.construct[kHovraCharacterId] = CreateHovra;
}

}  // namespace dorna
