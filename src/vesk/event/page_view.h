#pragma once

#include <string>
#include <vector>

#include "vesk/vesk_public/screen.h"

namespace vesk {

enum class Backdrop { None, Box, Plating };

// The layout that the screens of places and events share: a title, a column that grows downward
// and shrinks when it runs out of room, and buttons at the foot. It covers all beneath it.
class Page : public Screen {
 public:
  static constexpr float kPanelWidth = 520;
  static constexpr Color kWarning{255, 92, 92};  // the palette's red is too dim on navy

  // A label, or a name over a figure.
  struct Entry {
    std::string text;
    Color color = colors::titlemini;
    std::string figure{};
    Color figureColor = colors::title;
  };

  Page(const Context& context, Node& parent, std::string_view key, Backdrop backdrop);

  void addTitle(std::string title);
  void addBanner(std::string_view frame, std::string title, Color color);

  // Each of these goes below the one before. An empty frame or text adds nothing.
  void addEmblem(std::string_view frame);
  Node& addPicture(std::string_view frame);
  void addText(std::string text, Color color = colors::titlemini, float size = 22);
  void addWarning(std::string text) { addText(std::move(text), kWarning, 20); }
  // "Requires item 'Gate Key'"
  void addNeed(const std::string& lead, const std::string& name);
  // The entries in so many columns; with 0 they flow like words. More than `mostRows` scroll.
  struct Panel {
    std::string heading{};
    std::vector<Entry> entries{};
    int columns = 0;
    std::string whenEmpty{};
    int mostRows = 0;
    std::string_view frame = "battle_bg_box.png";
  };
  Node& addPanel(const Panel& panel);
  // Takes the room that is left.
  RowList& addList(float rowHeight);

  // The lowest button, and the one above it.
  MyBtnClass& addLastButton(std::string text, Callback cb);
  MyBtnClass& addMainButton(std::string text, Callback cb);
  // `slot` is -1, 0 or 1, from the left.
  MyBtnClass& addSmallButton(int slot, std::string text, Callback cb);

  Rect room() const;  // between the title and the buttons

 private:
  void addPlating();
  void stack(Node& node, float gap);
  void reserve(float floor);
  Node& layOut(Node& parent, const Panel& panel, float& rowHeight);

  const float foot_;  // on a tall screen the page keeps to the middle
  const float head_;
  float floor_;
  float used_ = 0;
  Node& column_;  // hangs from its origin
};

}  // namespace vesk
