#include "fighters/Fighters.h"

#include "battle/CharacterManager.h"
#include "fighters/ambrel/Ambrel.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/drenna/Drenna.h"
#include "fighters/elvask/Elvask.h"
#include "fighters/feldra/Feldra.h"
#include "fighters/gilvane/Gilvane.h"
#include "fighters/hovra/Hovra.h"
#include "fighters/jandra/Jandra.h"
#include "fighters/kessin/Kessin.h"
#include "fighters/lisket/Lisket.h"
#include "fighters/morvel/Morvel.h"
#include "fighters/oxtara/Oxtara.h"
#include "fighters/pirra/Pirra.h"
#include "fighters/qorvi/Qorvi.h"
#include "fighters/tovik/Tovik.h"
#include "fighters/tulva/Tulva.h"
#include "fighters/ulmeth/Ulmeth.h"
#include "fighters/vashel/Vashel.h"
#include "fighters/zimora/Zimora.h"

void InstallFighters() {
    g_characterFactorySeam.construct[kAmbrelCharacterId] = &CreateAmbrel;
    g_characterFactorySeam.construct[kBexlaCharacterId] = &CreateBexla;
    g_characterFactorySeam.construct[kDrennaCharacterId] = &CreateDrenna;
    g_characterFactorySeam.construct[kElvaskCharacterId] = &CreateElvask;
    g_characterFactorySeam.construct[kFeldraCharacterId] = &CreateFeldra;
    g_characterFactorySeam.construct[kGilvaneCharacterId] = &CreateGilvane;
    g_characterFactorySeam.construct[kHovraCharacterId] = &CreateHovra;
    g_characterFactorySeam.construct[kJandraCharacterId] = &CreateJandra;
    g_characterFactorySeam.construct[kKessinCharacterId] = &CreateKessin;
    g_characterFactorySeam.construct[kLisketCharacterId] = &CreateLisket;
    g_characterFactorySeam.construct[kMorvelCharacterId] = &CreateMorvel;
    g_characterFactorySeam.construct[kOxtaraCharacterId] = &CreateOxtara;
    g_characterFactorySeam.construct[kQorviCharacterId] = &CreateQorvi;
    g_characterFactorySeam.construct[kTovikCharacterId] = &CreateTovik;
    g_characterFactorySeam.construct[kTulvaCharacterId] = &CreateTulva;
    g_characterFactorySeam.construct[kVashelCharacterId] = &CreateVashel;
    g_characterFactorySeam.construct[kZimoraCharacterId] = &CreateZimora;
    g_characterFactorySeam.construct[kPirraCharacterId] = &CreatePirra;
    g_characterFactorySeam.construct[kUlmethCharacterId] = &CreateUlmeth;
}
