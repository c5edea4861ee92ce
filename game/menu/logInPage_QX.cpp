/*
 * Switches the page's game object on and off; activation runs OnEnable, which starts the
 * daily-bonus entry animation on the three element groups.
 */
#include "game/menu/logInPage_QX.h"

#include "game/core/PageEntry.h"

ENG_CLASS(logInPage_QX, eng::MonoBehaviour)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(val)
ENG_METHOD(Open)
ENG_METHOD(Close)
ENG_END()

void logInPage_QX::OnEnable() {
  PlayPageEntry(PageEntry::DailyBonus, objectsType1, objectsType2, objectsType3, val, 0);
}

void logInPage_QX::Open() { gameObject()->SetActive(true); }

void logInPage_QX::Close() { gameObject()->SetActive(false); }
