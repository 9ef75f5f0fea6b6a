object ViewerForm: TViewerForm
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'ansiview'
  Position = poScreenCenter
  OnCreate = FormCreate
  OnShow = FormShow
  object AnsiView1: TAnsiView
    Left = 0
    Top = 0
    Width = 200
    Height = 300
    Align = alClient
    Font.Height = -13
    Font.Name = 'Courier New'
    TabStop = True
    SelectShownText = True
    OnKeyDown = AnsiView1KeyDown
    OnLinkClicked = AnsiView1LinkClicked
  end
end
