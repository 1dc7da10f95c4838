#include "game/shooting/Bullet.h"

void Bullet::Describe(Orvane::Engine::Schema<Bullet>& s) { s.Field("m_Value", &Bullet::m_Value); }
