#pragma once
// The barracks' views. BarracksCardView: one unit kind's card (its name, its rarity in the
// rarity's colour, its level, its health and damage now and after the next level, and the
// Upgrade button with the price, greyed while the player is short of it), refreshed whenever
// the level, the money or the language changes. MoneyView: the player's money, counting down
// (or up) to the record's figure over countTime seconds when it changes. UnitInfoView: the
// unit card shown on a long press: the kind's figure, stats, and the kinds it is good and weak
// against (UnitMatchup). PagedGroup: shows its items a page at a time (the barracks' cards when
// more kinds are unlocked than one screen holds), with the page's number.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vec3.h"

namespace Platform {
class GameObject;
class Image;
class InterfaceSkeleton;
class Text;
}  // namespace Platform

namespace Kolvar {

class EasyButton;

class BarracksCardView : public Platform::ComponentBase<BarracksCardView> {
  public:
    int kindId = 0;
    Platform::Image* imgEdge = nullptr;  // the frame, in the rarity's colour
    Platform::Text* txtName = nullptr;
    Platform::Text* txtRarity = nullptr;
    Platform::Text* txtLevel = nullptr;
    Platform::Text* txtHpTitle = nullptr;
    Platform::Text* txtHp = nullptr;
    Platform::Text* txtDamageTitle = nullptr;
    Platform::Text* txtDamage = nullptr;
    EasyButton* btnUpgrade = nullptr;

    // "320 > 352": a figure now and after the next level; the figure alone at the last level.
    static std::string NowAndNext(int now, int next, bool last);

    void Refresh();
    void OnStart() override { Refresh(); }
    void OnLateUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    int shownLevel_ = -1, shownMoney_ = -1;
    std::string shownLanguage_;
};

class MoneyView : public Platform::ComponentBase<MoneyView> {
  public:
    Platform::Text* txt = nullptr;
    float countTime = 0.6f;

    // The figure shown now.
    int shown() const { return shown_; }

    void OnStart() override;
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    void Show();
    int shown_ = 0, from_ = 0, to_ = 0;
    float since_ = 0;
    std::string shownLanguage_;
};

class PagedGroup : public Platform::ComponentBase<PagedGroup> {
  public:
    std::vector<Platform::GameObject*> items;
    int perPage = 8;
    Platform::GameObject* nControls = nullptr;  // the page buttons, shown with two pages or more
    Platform::Text* txtPage = nullptr;          // "1 / 2"

    int Pages() const;
    int page() const { return page_; }
    // Shows page (held inside the pages there are).
    void Show(int page);
    void Next() { Show(page_ + 1 < Pages() ? page_ + 1 : 0); }
    void Previous() { Show(page_ > 0 ? page_ - 1 : Pages() - 1); }
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    int page_ = 0;
};

class UnitInfoView : public Platform::ComponentBase<UnitInfoView> {
  public:
    Platform::GameObject* nPanel = nullptr;  // shown while a card is open
    Platform::InterfaceSkeleton* figure = nullptr;
    Platform::Vec2 figureBox{300, 340};
    Platform::Image* imgEdge = nullptr;
    Platform::Text* txtName = nullptr;
    Platform::Text* txtRarity = nullptr;
    Platform::Text* txtStats = nullptr;
    Platform::Text* txtGoodTitle = nullptr;
    Platform::Text* txtGood = nullptr;
    Platform::Text* txtWeakTitle = nullptr;
    Platform::Text* txtWeak = nullptr;

    // The names of the kinds, ", " between them ("-" for none).
    static std::string Names(const std::vector<int>& kinds);

    void Show(int kindId);
    void Hide();
    bool shown() const;
    int kind() const { return kind_; }
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

  private:
    int kind_ = 0;
};

}  // namespace Kolvar
