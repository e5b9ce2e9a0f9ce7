#pragma once
// A window of the settings store's kind without any display: its place and
// size as set, on a screen of the size given. Shared by the settings tests
// and the settings fuzz target.

#include "config/settings_store.h"

class FakeWindow : public WindowGeometry {
public:
    FakeWindow(int left, int top, int width, int height, int screenWidth, int screenHeight)
        : m_left(left),
          m_top(top),
          m_width(width),
          m_height(height),
          m_screenWidth(screenWidth),
          m_screenHeight(screenHeight) {}

    int Left() const override { return m_left; }
    int Top() const override { return m_top; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void SetLeft(int value) override { m_left = value; }
    void SetTop(int value) override { m_top = value; }
    void SetWidth(int value) override { m_width = value; }
    void SetHeight(int value) override { m_height = value; }
    int ScreenWidth() const override { return m_screenWidth; }
    int ScreenHeight() const override { return m_screenHeight; }

private:
    int m_left, m_top, m_width, m_height, m_screenWidth, m_screenHeight;
};
