object Form1: TForm1
  Left = 192
  Top = 107
  BorderIcons = []
  BorderStyle = bsDialog
  ClientHeight = 526
  ClientWidth = 649
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poDesktopCenter
  OnCloseQuery = FormCloseQuery
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 649
    Height = 526
    Align = alClient
    Picture.Data = {file 'paper.jpg'}
    Stretch = True
  end
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 3
    Height = 16
    Color = clInfoBk
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
  end
  object ListBox1: TListBox
    Left = 296
    Top = 24
    Width = 345
    Height = 281
    ItemHeight = 13
    TabOrder = 0
    OnKeyUp = ListBox1KeyUp
    OnMouseUp = ListBox1MouseUp
  end
  object StaticText1: TStaticText
    Left = 8
    Top = 24
    Width = 281
    Height = 393
    AutoSize = False
    Color = clInfoBk
    ParentColor = False
    TabOrder = 1
    Visible = False
  end
  object Button1: TButton
    Left = 112
    Top = 488
    Width = 75
    Height = 25
    Caption = '&Start'
    TabOrder = 2
    OnClick = Button1Click
  end
  object Button2: TButton
    Left = 208
    Top = 488
    Width = 75
    Height = 25
    Caption = '&'#1042#1099#1093#1086#1076
    TabOrder = 3
    OnClick = Button2Click
  end
  object MediaPlayer1: TMediaPlayer
    Left = 432
    Top = 32
    Width = 29
    Height = 30
    Visible = False
    TabOrder = 4
  end
  object SoundOnBox: TCheckBox
    Left = 496
    Top = 0
    Width = 17
    Height = 17
    TabOrder = 5
    OnClick = SoundOnBoxClick
  end
  object StartMark1: TStartMark
    ShowTime = 2
    Picture.Data = {file 'splash.jpg'}
    Active = True
    Left = 560
    Top = 48
  end
  object Titlebar1: TTitlebar
    Visible = False
    Left = 592
    Top = 48
  end
  object DisableSecondCopy: TDisableSecondCopy
    Left = 560
    Top = 80
  end
  object zetHotKey1: TzetHotKey
    Key = 121
    OnHotKey = zetHotKey1HotKey
    Left = 592
    Top = 80
  end
end
